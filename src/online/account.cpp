/*
 * Carries an account's profile between the preferences, the service's reply and AccountProfile,
 * and answers small questions about the account. An account exists as soon as the preferences hold
 * a user number other than kNoUserId, and the choice of the user's folder depends on that.
 */
#include "online/account.h"

#include "core/xml/xml_doc.h"
#include "online/service_settings.h"
#include "online/service_text.h"
#include "platform/base/number_text.h"
#include "platform/base/paths.h"
#include "platform/services/qt_text.h"
#include "prefs/kest_prefs.h"

namespace kest {
namespace {

// The fields have the same names on both sides, so one template serves both directions. A new
// field belongs here and, if the service sends it, in FromReply too.
template <typename From, typename To>
void CopyProfile(const From& from, To& to) {
    to.UserID = from.UserID;
    to.Username = from.Username;
    to.FirstName = from.FirstName;
    to.LastName = from.LastName;
    to.CompanyName = from.CompanyName;
    to.EmailAddress = from.EmailAddress;
    to.URL = from.URL;
    to.AboutMe = from.AboutMe;
    to.HintQuestionID = from.HintQuestionID;
    to.HintAnswer = from.HintAnswer;
}

}  // namespace

AccountProfile AccountProfile::FromPrefs(const SheetmartPrefs& prefs) {
    AccountProfile profile;
    CopyProfile(prefs, profile);
    return profile;
}

AccountProfile AccountProfile::FromReply(CXmlDoc& reply, const QString& username) {
    AccountProfile profile{.Username = username};
    reply.ResetCursors();
    // Without this element the profile keeps kNoUserId, with only the user name filled in.
    if (!reply.FindChildElement("User")) return profile;
    reply.EnterElement();

    // A missing child leaves the default in place, so HintQuestionID stays 1.
    const auto readText = [&reply](const char* tag, QString& value) {
        if (reply.FindChildElement(tag)) value = FromUtf8(reply.GetChildText());
    };
    const auto readNumber = [&reply](const char* tag, int& value) {
        if (reply.FindChildElement(tag)) value = LeadingInt(reply.GetChildText());
    };
    readNumber("UserID", profile.UserID);
    readText("FirstName", profile.FirstName);
    readText("LastName", profile.LastName);
    readText("CompanyName", profile.CompanyName);
    readText("EmailAddress", profile.EmailAddress);
    readNumber("HintQuestionID", profile.HintQuestionID);
    readText("HintAnswer", profile.HintAnswer);
    readText("URL", profile.URL);
    readText("AboutMe", profile.AboutMe);
    return profile;
}

void AccountProfile::StoreTo(SheetmartPrefs& prefs) const { CopyProfile(*this, prefs); }

bool HasAccount() { return Prefs().Sheetmart.UserID != kNoUserId; }

Path GetUserFolder() {
    QString name = Prefs().Sheetmart.Username;
    if (!HasAccount() || name.isEmpty()) return GetMyMapsPath();
    // Other names are percent-encoded, so "a/b" becomes "a%2Fb". The full stop is listed because
    // the encoding would otherwise leave it alone, and ".." would still name the parent folder.
    if (!IsPlainFileName(name))
        name = QString::fromLatin1(name.toUtf8().toPercentEncoding({}, "."));
    return ResolvePath(GetMyMapsPath(), ToPath(name).native());
}

QStringList GetHintQuestions() {
    // Profiles store the position in this list, so a question inserted or moved would change what
    // stored numbers mean.
    return {"In what city were you born?",
            "What is your birthday? (mm/dd/YYYY)",
            "What are the last four digits of your SSN?",
            "What is your mother's maiden name?",
            "What is your favorite sports team?",
            "What is your favorite pet's name?"};
}

bool IsEmailAddress(const QString& text) {
    const qsizetype at = text.indexOf('@');
    return at > 0 && text.indexOf('.', at + 1) > at + 1;
}

}  // namespace kest
