#pragma once

// What the dialogs and wizards of the account have in common.

#include "online/account.h"
#include "online/service_reply.h"
#include "platform/ui/form.h"

namespace kest {

enum AccountControlId {
    kIdPassword = 1276,
    kIdUsername = 1277,
    kIdHintAnswer = 1393,
    kIdEmailAddress = 1394,
    kIdFirstName = 1397,
    kIdLastName = 1398,
    kIdHintQuestion = 1399,
};

inline constexpr int kMaxUsernameChars = 64;
inline constexpr int kMaxNameChars = 50;
inline constexpr int kMaxOrganizationChars = 100;
inline constexpr int kMaxEmailChars = 100;
inline constexpr int kMaxHintAnswerChars = 256;

inline constexpr char kLoggingOnStatus[] = "Logging on to Sheetmart...";
inline constexpr char kLoggingOffStatus[] = "Logging off...";

/// What the service offers and what it does with the user's data.
QString DescribeSheetmart();

QLineEdit* PasswordEdit(Form& form, int id, QString& field);
/// The field counts from 1; 0 stands for no choice.
QComboBox* HintQuestionList(Form& form, int& questionId);

// Each of these refuses the first of its fields that is not filled in.
bool CheckUsername(Form& form, const AccountProfile& profile);
bool CheckContact(Form& form, const AccountProfile& profile);
bool CheckHintAnswer(Form& form, const AccountProfile& profile);

/// Shows the error of a reply that has one, and returns false then. A cancelled one is not shown.
bool CheckReply(const CServiceReply& reply);

}  // namespace kest
