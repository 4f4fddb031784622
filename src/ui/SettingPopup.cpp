/*
 * Writes the build's version into the settings popup's label when it starts, and puts the tap
 * sound before the base class's closing.
 */
#include "ui/SettingPopup.h"

#include "audio/ButtonSound.h"
#include "platform/ui/Text.h"

#ifndef RG_VERSION
#error "RG_VERSION comes from the build: the project's version"
#endif

namespace rg {

std::string SettingPopup::VersionText() {
    return std::string("Ver ") + RG_VERSION;
}

void SettingPopup::Start() {
    UIBase::Start();
    if (verText) verText->SetText(VersionText());
}

}  // namespace rg

namespace rg {

void SettingPopup::Close() {
    ButtonSound();
    UIBase::Close();
}

}  // namespace rg
