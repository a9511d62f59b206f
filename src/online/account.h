#pragma once

// The user's account at the map exchange.

#include <QString>
#include <QStringList>

#include "platform/base/types.h"

namespace kest {

class CXmlDoc;
struct SheetmartPrefs;

inline constexpr int kNoUserId = -1;
/// The service's error number for a user name and password that do not match.
inline constexpr int kBadPasswordError = 18;

/// What the service and the preferences both know of an account.
struct AccountProfile {
    static AccountProfile FromPrefs(const SheetmartPrefs& prefs);
    /// From the answer to a registration, which does not repeat the user name.
    static AccountProfile FromReply(CXmlDoc& reply, const QString& username);
    void StoreTo(SheetmartPrefs& prefs) const;

    int UserID = kNoUserId;
    QString Username;
    QString FirstName;
    QString LastName;
    QString CompanyName;
    QString EmailAddress;
    QString URL;
    QString AboutMe;
    int HintQuestionID = 1;  ///< Counts from 1 in GetHintQuestions().
    QString HintAnswer;
};

/// What an account may download of one kind of file. The lesser right covers only newer editions
/// of the files that the user has.
struct DownloadRights {
    static DownloadRights ForQuads(int systemRights) {
        return {(systemRights & 2) != 0, (systemRights & 4) != 0};
    }
    static DownloadRights ForStreets(int systemRights) {
        return {(systemRights & 8) != 0, (systemRights & 16) != 0};
    }

    bool updates = false;
    bool all = false;
};

bool HasAccount();
/// The account's own folder below the My Maps folder, or that folder while there is no account.
Path GetUserFolder();

QStringList GetHintQuestions();
/// Something, an "@", something, and a full stop.
bool IsEmailAddress(const QString& text);

}  // namespace kest
