#pragma once

#include <QDateTime>
#include <QMap>
#include <optional>
#include <vector>

#include "geo/geo_rect.h"

namespace kest::test {

/// The decoded fields of a request, "cmd" among them.
using FormFields = QMap<QString, QString>;
FormFields DecodeForm(const QByteArray& body);

struct ServiceAccount {
    int id = 0;
    QString password;
    int rights = 2 | 4 | 8 | 16;
    /// By the names that the forms use: "username", "firstname", "hintanswer" and so on.
    FormFields profile;
};

struct ServiceFile {
    /// A quad or a street file, by its name, with just enough content to be filed and cataloged.
    static ServiceFile Around(const QString& fileName, double longitude, double latitude,
                              const QString& title);

    QString fileName;
    QString title;
    CGeoRect bounds;
    QByteArray content;
    QDateTime updated{{2008, 3, 14}, {13, 5, 9}, Qt::UTC};
};

struct ServiceUpdate {
    QStringList version{"4", "6", "0"};
    QString features = "Faster maps.";
    QString fixes = "Fewer faults.";
    QByteArray package;
};

/// What the service knows, and how it answers its thirteen commands.
class SheetmartModel {
public:
    static constexpr char kUsername[] = "hiker";
    static constexpr char kPassword[] = "trailmix";
    static constexpr char kHintAnswer[] = "Bend";
    /// What it claims to have sent by email after a sign-up or a reset.
    static constexpr char kMailedPassword[] = "welcome";

    /// With the account kUsername.
    SheetmartModel();

    QByteArray Answer(const FormFields& form);
    ServiceAccount* FindAccount(const QString& username);

    std::vector<ServiceAccount> accounts;
    std::vector<ServiceFile> files;
    std::optional<ServiceUpdate> update;

private:
    /// A failure comes back as an "Error" element, like any other content of the answer's root.
    QString AnswerWithoutSession(const FormFields& form);
    QString AnswerInSession(const FormFields& form, ServiceAccount& account);
    QString Register(const FormFields& form);
    QString Search(const FormFields& form) const;
    QString DescribeUpdate() const;
    const QByteArray* FindDownload(const FormFields& form) const;

    QMap<QString, size_t> m_sessions;  ///< To indices of `accounts`.
    int m_sessionCount = 0;
};

}  // namespace kest::test
