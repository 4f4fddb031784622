/*
 * Runs one reel of the offer, feeding its cells to the scroll reel and turning a tap into a
 * choice. AbilitesSystem loads the list and starts the spin; the spin's end snaps the reel, and
 * the snap sets currentAbility and wires the button. The start offer skips the spin and goes
 * through SnapImmediate. Button listeners read currentAbility at the time of the tap, so it must
 * match the card on show.
 */
#include "abilities/AbilityController.h"

#include "abilities/AbilitesSystem.h"
#include "abilities/AbilityCellView.h"
#include "audio/ButtonSound.h"
#include "audio/SoundManager.h"
#include "core/TweenID.h"
#include "platform/audio/AudioSource.h"
#include "platform/tween/TweenEngine.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/ScrollReel.h"
#include "platform/ui/Text.h"
#include "platform/world/World.h"
#include "ui/UiManager.h"

namespace rg {

void AbilityController::Start() {
    InitDelegate();
}

// Reached from Start and from SetupDataScrollers, in either order; the flag makes the second call
// do nothing. With no scroller the flag stays false, so a later call can still wire it.
void AbilityController::InitDelegate() {
    if (delegated_ || !scroller) return;
    delegated_ = true;
    scroller->dataSource = this;
    scroller->scrollerSnapped = [this](ScrollReel& reel, int cellIndex, int dataIndex, ScrollCellView* view) {
        ScrollerSnapped(reel, cellIndex, dataIndex, view);
    };
}

// The data is replaced first, because the scroll reel gets its cells from _data through the
// methods below.
void AbilityController::Reload(const std::vector<Ability>& list) {
    _data = list;
    if (scroller) scroller->ReloadData();
}

int AbilityController::GetNumberOfCells(ScrollReel&) {
    return static_cast<int>(_data.size());
}

float AbilityController::GetCellViewSize(ScrollReel&, int) {
    return def ? def->height : 0;  // a reel without its record has no cells to show
}

// The cast is unchecked, so cellTemplate must build an AbilityCellView.
ScrollCellView* AbilityController::GetCellView(ScrollReel& reel, int dataIndex, int) {
    if (!cellTemplate) return nullptr;
    auto* cell = static_cast<AbilityCellView*>(reel.GetCellView(*cellTemplate));
    if (cell && dataIndex >= 0 && dataIndex < static_cast<int>(_data.size()))
        cell->SetData(_data[static_cast<size_t>(dataIndex)]);
    return cell;
}

void AbilityController::ShowAbility(const Ability& ability) {
    if (nameText) nameText->SetText(ability.name);
    if (borderImg && abilityBorder) {
        // One bound test is enough: a negative value turns into a huge size_t and fails it too,
        // leaving the border as it was.
        size_t group = static_cast<size_t>(ability.abilityGenType);
        if (group < abilityBorder->borderSprites.size())
            borderImg->SetSprite(abilityBorder->borderSprites[group]);
    }
}

// Spins to the last entry, where SetupDataScrollers has put the drawn card. Speed-based, so
// distance sets the time: 8000 units at the default 4000 per second take 2 seconds, and the
// default two loops make 4.
void AbilityController::JumpToSpecifiedIndex(bool isMid, bool last, AudioSource* rollAbilitySound) {
    isLast = last;
    if (!scroller || _data.empty() || !def) return;
    const float target =
        scroller->GetScrollPositionForDataIndex(static_cast<int>(_data.size()) - 1) + def->offsetPosition;
    ScrollReel* reel = scroller.get();
    Ref<AudioSource> roll = rollAbilitySound;
    world()
        .tweens()
        .To([reel] { return reel->scrollPosition(); }, [reel](float p) { reel->SetScrollPosition(p); },
            target, def->speedSpin)
        .SetSpeedBased()
        .SetEase(Ease::Linear)
        .SetLoops(def->loopCount, LoopType::Restart)
        .SetId(TweenId(TweenID::AbilityScrollSpin))
        .SetLink(life())
        .OnUpdate([this, reel] {
            // The label flickers through the abilities passing by.
            int cell = reel->GetCellIndexAtPosition(reel->scrollPosition() + 100);
            // The probed position can lie outside the list, in which case the label keeps its last
            // text.
            if (cell >= 0 && cell < static_cast<int>(_data.size()))
                ShowAbility(_data[static_cast<size_t>(cell)]);
        })
        .OnComplete([this, reel, isMid, roll] {
            // Only the middle reel fades the shared rolling sound, so it is not faded twice. The
            // Ref is tested because the source may have gone during the spin.
            if (isMid && roll) {
                AudioSource* source = roll.get();
                world()
                    .tweens()
                    .To([source] { return source->volume(); }, [source](float v) { source->SetVolume(v); },
                        0.0f, 1)
                    .SetLink(source->life())
                    .OnComplete([source] {
                        source->Stop();
                        // Put back after the stop; otherwise the source would stay silent for
                        // whatever plays through it next.
                        source->SetVolume(1);
                    });
            }
            // Snapping leads to ScrollerSnapped, which makes the card current.
            reel->Snap();
            if (SoundManager* sound = SoundManager::Instance())
                sound->PlaySingleSoundFx(SingleSoundFx::SnapAbility, false);
        });
}

// Wires the button but leaves it disabled; the last reel then enables all active reels together
// through EnableButtonScroll and shows the claim-all button. An index outside the list is ignored,
// and currentAbility keeps its old value.
void AbilityController::ScrollerSnapped(ScrollReel&, int, int dataIndex, ScrollCellView*) {
    if (dataIndex < 0 || dataIndex >= static_cast<int>(_data.size())) return;
    currentAbility = _data[static_cast<size_t>(dataIndex)];
    ShowAbility(currentAbility);
    TakeOnTap(false);
    if (isLast) {
        if (AbilitesSystem* abilities = AbilitesSystem::Instance()) abilities->EnableButtonScroll();
        if (claimAllButton) claimAllButton->SetActive(true);
    }
}

void AbilityController::TakeOnTap(bool startMode) {
    if (!selectAbilityRepresentButton) return;
    Button& button = *selectAbilityRepresentButton;
    // Listeners add up, so without this a reel used for several offers would take its ability
    // several times on one tap.
    button.onClick.RemoveAllListeners();
    button.onClick.AddListener([this, startMode] {
        ButtonSound();
        AbilitesSystem* abilities = AbilitesSystem::Instance();
        if (!abilities) return;
        if (startMode)
            abilities->ChooseAbilityStartLevel(this, currentAbility.abilityGenType,
                                               currentAbility.abilityType, transform().position(), true);
        else
            abilities->ChooseAbilityEndWave(currentAbility.abilityGenType, currentAbility.abilityType,
                                            transform().position());
    });
}

// Sets the current ability directly, as no snap will do it. The button is enabled at once, but the
// barrier raised by SetupStartDataScrollers covers it until a pop-in finishes.
void AbilityController::SnapImmediate(const Ability& ability) {
    // The two-item start mode: the reel pops in holding its one card.
    Transform& t = transform();
    t.SetLocalScale({0.2f, 0.2f, 1});
    world().tweens().Scale(t, Vec3{1, 1, 1}, 0.5f).SetEase(Ease::OutBack).OnComplete([] {
        if (UiManager* ui = UiManager::Instance()) ui->DisableBarrier();
    });
    currentAbility = ability;
    ShowAbility(ability);
    if (selectAbilityRepresentButton) selectAbilityRepresentButton->SetInteractable(true);
    TakeOnTap(true);
}

// Rewinds to the first entry so the next spin has its full distance to run, and clears the button
// as well.
void AbilityController::ResetScrollPosition() {
    if (scroller) scroller->SetScrollPosition(scroller->GetScrollPositionForDataIndex(0));
    ResetButton();
}

// Removes the listener as well as disabling the button, so enabling it later does nothing until
// TakeOnTap wires it again.
void AbilityController::ResetButton() {
    if (!selectAbilityRepresentButton) return;
    selectAbilityRepresentButton->onClick.RemoveAllListeners();
    selectAbilityRepresentButton->SetInteractable(false);
}

bool AbilityController::buttonInteractable() const {
    return selectAbilityRepresentButton && selectAbilityRepresentButton->interactable();
}

}  // namespace rg
