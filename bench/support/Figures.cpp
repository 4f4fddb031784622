/*
 * Builds one benchmark's label from its figures, each judged against its goal if it has one; the
 * destructor hands the finished label to the state.
 */
#include "support/Figures.h"

#include <cstdio>

namespace bench {

namespace {
std::string Number(double v) {
    char text[32];
    std::snprintf(text, sizeof text, "%.4g", v);
    return text;
}
}  // namespace

void Figures::Add(const std::string& name, double value, const std::string& unit, Goal goal) {
    std::string text = name + " " + Number(value) + (unit.empty() ? "" : " " + unit);
    if (goal.kind != Goal::Kind::None) {
        const bool atMost = goal.kind == Goal::Kind::AtMost;
        // Compares the unrounded value, so 2.00001 against a goal of at most 2 prints as 2 yet is
        // MISSED.
        const bool met = atMost ? value <= goal.value : value >= goal.value;
        text += std::string(" (goal ") + (atMost ? "<= " : ">= ") + Number(goal.value) +
                (met ? ": met)" : ": MISSED)");
    }
    Note(text);
}

void Figures::Note(const std::string& text) {
    if (!label_.empty()) label_ += "; ";
    label_ += text;
}

}  // namespace bench
