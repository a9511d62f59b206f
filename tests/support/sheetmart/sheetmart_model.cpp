#include "support/sheetmart/sheetmart_model.h"

#include <QDataStream>
#include <QIODevice>

#include "support/mapdata/quad_fixture.h"

namespace kest::test {
namespace {

QString Element(const QString& tag, const QString& text) {
    return QString("<%1>%2</%1>").arg(tag, text.toHtmlEscaped());
}

QString Error(int id, const QString& text) {
    return QString("<Error ID=\"%1\">%2</Error>").arg(id).arg(text);
}

QString DescribeUser(const ServiceAccount& account) {
    QString user = Element("UserID", QString::number(account.id));
    for (const QString tag : {"FirstName", "LastName", "CompanyName", "EmailAddress",
                              "HintQuestionID", "HintAnswer", "URL", "AboutMe"})
        user += Element(tag, account.profile.value(tag.toLower()));
    return "<User>" + user + "</User>";
}

QString DescribeFile(const QString& tag, const ServiceFile& file) {
    const CGeoRect& bounds = file.bounds;
    const CGeoPoint center = bounds.CenterPoint();
    return '<' + tag + '>' + Element("KSQFileType", "0") + Element("Filename", file.fileName) +
           Element("QuadName", file.title) + Element("VersionYear", file.updated.toString("yyyy")) +
           Element("UpdatedDate", file.updated.toString("M/d/yyyy h:mm:ss AP")) +
           Element("FileSize", QString::number(file.content.size())) +
           QString::asprintf(
               R"(<Coverage L="%f" T="%f" R="%f" B="%f"/><PrimaryPoint X="%f" Y="%f"/>)",
               bounds.GetWest(), bounds.GetNorth(), bounds.GetEast(), bounds.GetSouth(),
               center.GetLongitude(), center.GetLatitude()) +
           "</" + tag + '>';
}

QByteArray MakeStreetHeader(const CGeoRect& bounds) {
    QByteArray header = QByteArray("KSL_FILE").leftJustified(16, '\0');
    QDataStream stream(&header, QIODevice::Append);
    stream.setByteOrder(QDataStream::LittleEndian);
    stream << bounds.left << bounds.top << bounds.right << bounds.bottom;
    return header;
}

}  // namespace

FormFields DecodeForm(const QByteArray& body) {
    FormFields fields;
    for (QByteArray field : body.split('&')) {
        const QByteArrayList sides = field.replace('+', ' ').split('=');
        fields[sides.value(0)] =
            QString::fromLatin1(QByteArray::fromPercentEncoding(sides.value(1)));
    }
    return fields;
}

ServiceFile ServiceFile::Around(const QString& fileName, double longitude, double latitude,
                                const QString& title) {
    constexpr double kHalf = 1.0 / 16;
    const CGeoRect bounds = CGeoRect::FromDegrees(longitude - kHalf, latitude + kHalf,
                                                  longitude + kHalf, latitude - kHalf);
    const QByteArray content =
        fileName.endsWith("ksl")
            ? MakeStreetHeader(bounds)
            : QByteArray::fromStdString(std::string(AsText(MakeQuad({.bounds = bounds}))));
    return {.fileName = fileName, .title = title, .bounds = bounds, .content = content};
}

SheetmartModel::SheetmartModel() {
    accounts.push_back({.id = 1,
                        .password = kPassword,
                        .profile = {{"username", kUsername},
                                    {"firstname", "Ann"},
                                    {"lastname", "Ridge"},
                                    {"emailaddress", "ann@trail.example"},
                                    {"hintquestionid", "1"},
                                    {"hintanswer", kHintAnswer},
                                    {"aboutme", "Up & down"}}});
}

ServiceAccount* SheetmartModel::FindAccount(const QString& username) {
    const auto found =
        std::ranges::find(accounts, username, [](const auto& a) { return a.profile["username"]; });
    return found == accounts.end() ? nullptr : &*found;
}

QByteArray SheetmartModel::Answer(const FormFields& form) {
    if (const QByteArray* download = FindDownload(form)) return *download;
    QString content = Error(3, "Your session has expired.");
    if (!form.contains("session")) {
        content = AnswerWithoutSession(form);
    } else if (m_sessions.contains(form["session"])) {
        content = AnswerInSession(form, accounts[m_sessions[form["session"]]]);
    }
    return QString("<%1Result>%2</%1Result>").arg(form["cmd"], content).toLatin1();
}

const QByteArray* SheetmartModel::FindDownload(const FormFields& form) const {
    if (form["cmd"] == "GetAppUpdate" && update) return &update->package;
    if (form["cmd"] != "GetMap" || !m_sessions.contains(form["session"])) return nullptr;
    const auto found = std::ranges::find(files, form["filename"], &ServiceFile::fileName);
    return found == files.end() ? nullptr : &found->content;
}

QString SheetmartModel::AnswerWithoutSession(const FormFields& form) {
    const QString command = form["cmd"];
    if (command == "CheckAppVersion") return DescribeUpdate();
    if (command == "GetAppUpdate") return Error(30, "There is no update.");
    if (command == "RegisterNewUser") return Register(form);

    ServiceAccount* account = FindAccount(form["username"]);
    if (command == "Logon") {
        if (!account || account->password != form["password"])
            return Error(18, "Wrong username or password.");
        const QString session = QString("session%1key").arg(++m_sessionCount);
        m_sessions[session] = static_cast<size_t>(account - accounts.data());
        return Element("Session", session) +
               Element("SystemRights", QString::number(account->rights));
    }
    if (!account) return Error(10, "There is no such user.");
    if (command == "GetHintQuestion")
        return Element("Question",
                       "Your hint question number " + account->profile["hintquestionid"] + '?');
    if (command != "ResetPassword") return Error(1, "Unknown command.");
    if (form["hintanswer"] != account->profile["hintanswer"])
        return Error(19, "That is not the answer.");
    account->password = kMailedPassword;
    return {};
}

QString SheetmartModel::AnswerInSession(const FormFields& form, ServiceAccount& account) {
    const QString command = form["cmd"];
    if (command == "RegisterExistingUser") return DescribeUser(account);
    if (command == "SearchKSQ" || command == "SearchKSL") return Search(form);
    if (command == "GetMap") return Error(20, "There is no such file.");

    if (command == "Logout") {
        m_sessions.remove(form["session"]);
    } else if (command == "ChangePassword") {
        account.password = form["password"];
    } else if (command == "EditUser") {
        const ServiceAccount* namesake = FindAccount(form["username"]);
        if (namesake && namesake != &account) return Error(11, "That username is taken.");
        account.profile = form;
    } else {
        return Error(1, "Unknown command.");
    }
    return {};
}

QString SheetmartModel::Register(const FormFields& form) {
    if (form["username"].isEmpty() || form["emailaddress"].isEmpty())
        return Error(12, "A username and an email address are required.");
    if (FindAccount(form["username"])) return Error(11, "That username is taken.");
    accounts.push_back({.id = static_cast<int>(accounts.size()) + 1,
                        .password = kMailedPassword,
                        .profile = form});
    return DescribeUser(accounts.back());
}

QString SheetmartModel::Search(const FormFields& form) const {
    const QString tag = form["cmd"].right(3);
    const CGeoRect area =
        CGeoRect::FromDegrees(form["left"].toDouble(), form["top"].toDouble(),
                              form["right"].toDouble(), form["bottom"].toDouble());
    const QDate since = QDate::fromString(form["updatedsince"], "M/d/yyyy");
    QString results;
    for (const ServiceFile& file : files) {
        if (file.fileName.endsWith(tag, Qt::CaseInsensitive) && file.bounds.Intersects(area) &&
            file.updated.date() >= since)
            results += DescribeFile(tag, file);
    }
    return results;
}

QString SheetmartModel::DescribeUpdate() const {
    if (!update) return {};
    return "<NewVersion>" + Element("Major", update->version[0]) +
           Element("Minor", update->version[1]) + Element("Build", update->version[2]) +
           Element("Size", QString::number(update->package.size())) +
           Element("Features", update->features) + Element("Fixes", update->fixes) +
           "</NewVersion>";
}

}  // namespace kest::test
