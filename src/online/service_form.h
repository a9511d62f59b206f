#pragma once

#include <QString>
#include <string>
#include <string_view>

namespace kest {

/// The commands of the service; docs/formats/sheetmart.md has their fields.
enum class NetRequestKind {
    Logon = 1,
    GetMap,
    Logout,
    RegisterNewUser,
    RegisterExistingUser,
    EditUser,
    ChangePassword,
    GetHintQuestion,
    ResetPassword,
    SearchKSQ,
    SearchKSL,
    CheckAppVersion,
    GetAppUpdate,
};

std::string GetCommandName(NetRequestKind kind);

/// Keeps letters and digits, turns white space into "+" and every other byte into "%XX".
std::string UrlEncode(std::string_view value);

/// The body of one request: the command, then its fields in the order in which they are added.
class CServiceForm {
public:
    explicit CServiceForm(NetRequestKind kind);

    CServiceForm& Add(std::string_view key, const QString& value);
    CServiceForm& Add(std::string_view key, int value);
    CServiceForm& Add(std::string_view key, double degrees);

    NetRequestKind GetKind() const { return m_kind; }
    const std::string& GetText() const { return m_text; }

private:
    NetRequestKind m_kind;
    std::string m_text;
};

}  // namespace kest
