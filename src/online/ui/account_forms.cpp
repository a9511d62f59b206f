/*
 * Supplies the account dialogs with controls tied to their own fields, and with checks that stop a
 * form or report a failed reply. The field checks return true when the input will do, and
 * otherwise hand back the result of Form::Refuse(), so callers can chain them with && and stop at
 * the first problem. CheckReply() does the same for service calls.
 */
#include "online/ui/account_forms.h"

#include <cstdint>

#include "platform/services/prompts.h"

namespace kest {

QString DescribeSheetmart() {
    return "Sheetmart is our online map exchange. With a free account you can:\n\n"
           "  •  download updated map quads for the states that you have purchased\n"
           "  •  download street overlays, and show them as a layer on your maps\n\n"
           "An account is optional: KEST! works without one. All traffic with Sheetmart is "
           "encrypted, and what you tell us about yourself is used only to run your account.";
}

QLineEdit* PasswordEdit(Form& form, int id, QString& field) {
    constexpr int kMaxPasswordChars = 64;
    QLineEdit* edit = form.TextEdit(id, field, kMaxPasswordChars);
    edit->setEchoMode(QLineEdit::Password);
    return edit;
}

// Rows count from 0 and the field from 1, so the two lambdas shift by one: question 3 shows row 2,
// and row 2 stores 3. A field of 0 becomes -1, which a combo box takes as no selection, and -1 is
// stored as 0 again. Both hold a reference to `questionId`, which must outlive the control.
QComboBox* HintQuestionList(Form& form, int& questionId) {
    IntField index(questionId);
    index.get = [&questionId] { return questionId - int64_t{1}; };
    index.set = [&questionId](int64_t value) { questionId = static_cast<int>(value) + 1; };
    return form.DropList(kIdHintQuestion, GetHintQuestions(), index);
}

bool CheckUsername(Form& form, const AccountProfile& profile) {
    return !profile.Username.isEmpty() ||
           form.Refuse(kIdUsername, "Please choose a username.", "Enter username");
}

bool CheckContact(Form& form, const AccountProfile& profile) {
    if (profile.FirstName.isEmpty())
        return form.Refuse(kIdFirstName, "Please enter your first name.", "Enter first name");
    if (profile.LastName.isEmpty())
        return form.Refuse(kIdLastName, "Please enter your last name.", "Enter last name");
    // A filled-in but malformed address is refused too, with the same message as an empty one.
    return IsEmailAddress(profile.EmailAddress) ||
           form.Refuse(kIdEmailAddress, "Please enter your email address.", "Enter email");
}

bool CheckHintAnswer(Form& form, const AccountProfile& profile) {
    return !profile.HintAnswer.isEmpty() ||
           form.Refuse(kIdHintAnswer, "Please type in the answer to your hint question.",
                       "Enter hint answer");
}

bool CheckReply(const CServiceReply& reply) {
    // A failed reply that was cancelled still gives false, so callers stop, but without a message.
    if (reply.Failed() && !reply.cancelled) ShowMessage(reply.errorText, "Error");
    return !reply.Failed();
}

}  // namespace kest
