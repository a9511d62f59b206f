/*
 * Builds the text of a request as "cmd=" and the command, followed by "&key=value" for each field.
 * The numeric forms of Add turn their value into text and pass it to the QString form, where all
 * values are encoded.
 */
#include "online/service_form.h"

#include <array>

#include "platform/base/ascii.h"
#include "platform/base/number_text.h"
#include "platform/services/qt_text.h"

namespace kest {

std::string GetCommandName(NetRequestKind kind) {
    // In the order of NetRequestKind, which starts at 1: GetAppUpdate is 13 and stands at index
    // 12. A kind without a name makes at() throw.
    static constexpr std::array kNames = {"Logon",
                                          "GetMap",
                                          "Logout",
                                          "RegisterNewUser",
                                          "RegisterExistingUser",
                                          "EditUser",
                                          "ChangePassword",
                                          "GetHintQuestion",
                                          "ResetPassword",
                                          "SearchKSQ",
                                          "SearchKSL",
                                          "CheckAppVersion",
                                          "GetAppUpdate"};
    return kNames.at(static_cast<size_t>(kind) - 1);
}

std::string UrlEncode(std::string_view value) {
    std::string encoded;
    for (const char c : value) {
        if (IsAsciiAlnum(c)) {
            encoded += c;
        } else if (IsAsciiSpace(c)) {
            encoded += '+';
        } else {
            // "a&b c" becomes "a%26b+c", so a value cannot start a new field.
            encoded += '%' + ToHex(AsBytes(&c, 1));
        }
    }
    return encoded;
}

CServiceForm::CServiceForm(NetRequestKind kind)
    : m_kind(kind), m_text("cmd=" + GetCommandName(kind)) {}

// Values are encoded from their Windows-1252 bytes, so "é" is one byte and not two. Keys go in
// unchanged and must need no encoding.
CServiceForm& CServiceForm::Add(std::string_view key, const QString& value) {
    m_text.append("&").append(key).append("=").append(UrlEncode(ToCp1252(value)));
    return *this;
}

CServiceForm& CServiceForm::Add(std::string_view key, int value) {
    return Add(key, QString::number(value));
}

// 12.5 is sent with 15 decimals, and its point is encoded like any other sign.
CServiceForm& CServiceForm::Add(std::string_view key, double degrees) {
    constexpr int kDecimals = 15;
    return Add(key, QString::fromStdString(FormatFixed(degrees, kDecimals)));
}

}  // namespace kest
