/*
 * Moves text between the values of a page and their text fields. One table of member pointers
 * drives both directions, so they always cover the same pairs.
 */
#include "nui/n_page_fields.h"

namespace kest {
namespace {

// A pair that has no row here is neither shown nor read. The rows name members, not objects, so
// the table serves any NPageFields.
constexpr struct {
    QString NPageFields::*value;
    NTextField* NPageFields::*field;
} kBindings[] = {
    {&NPageFields::companyName, &NPageFields::organizationField},
    {&NPageFields::url, &NPageFields::urlField},
    {&NPageFields::emailAddress, &NPageFields::emailAddressField},
    {&NPageFields::lastName, &NPageFields::lastNameField},
    {&NPageFields::password, &NPageFields::passwordField},
    {&NPageFields::firstName, &NPageFields::firstNameField},
    {&NPageFields::hintAnswer, &NPageFields::hintAnswerField},
    {&NPageFields::username, &NPageFields::usernameField},
};

}  // namespace

void NPageFields::UpdateControls() const {
    for (const auto& [value, field] : kBindings) {
        if (NTextField* control = this->*field) control->SetText(this->*value);
    }
}

void NPageFields::ReadControls() {
    for (const auto& [value, field] : kBindings) {
        // Without a control the value stays as it was.
        if (const NTextField* control = this->*field) this->*value = control->GetText();
    }
}

}  // namespace kest
