#pragma once

#include "nui/n_control.h"

namespace kest {

/// The values of an account page, and the wrappers of its controls, which the page owns.
/// A wrapper that is left null is skipped.
struct NPageFields {
    QString companyName;
    QString url;
    QString emailAddress;
    QString lastName;
    QString password;
    QString firstName;
    QString hintAnswer;
    QString username;

    NButton* rememberPasswordBox = nullptr;
    NLabel* initialPasswordLabel = nullptr;
    NRichEdit* aboutMeField = nullptr;
    NTextField* lastNameField = nullptr;
    NTextField* hintAnswerField = nullptr;
    NTextField* usernameField = nullptr;
    NTextField* passwordField = nullptr;
    NTextField* firstNameField = nullptr;
    NTextField* urlField = nullptr;
    NComboBox* hintQuestionBox = nullptr;
    NTextField* organizationField = nullptr;
    NTextField* emailAddressField = nullptr;

    /// These copy the eight values to their text fields and back.
    void UpdateControls() const;
    void ReadControls();
};

}  // namespace kest
