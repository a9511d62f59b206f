/*
 * Translates between the bytes of a code page and UTF-16 units, and between encoding names and
 * code page numbers. A CodePage asks iconv, or the built-in 1252 conversion, for the unit of each
 * byte once, in its constructor, and keeps the answers in m_units. Encode then searches that table
 * backwards, from unit to byte, so no converter has to stay open. Each byte is converted alone, so
 * characters that take several bytes are not covered.
 */
#include "gpxexchange/xml/code_page.h"

#include <iconv.h>

#include <algorithm>
#include <iterator>
#include <string>

#include "platform/base/ascii.h"
#include "platform/base/text_encoding.h"

namespace kest::tracklane {
namespace {

// Names and numbers both occur in more than one row, so the order of the rows is part of their
// meaning. "koi8-r" is read as 1251, because that row comes first, while 20866 is still written as
// "koi8-r". A new row placed above an old one can change either answer.
struct Encoding {
    std::string_view name;
    int codePage;
};

/// The first match wins in both directions, so that "iso-8859-1" is read as its superset 1252.
constexpr Encoding kEncodings[] = {
    {"IBM037", 37},
    {"IBM437", 437},
    {"IBM500", 500},
    {"ASMO-708", 708},
    {"DOS-720", 720},
    {"ibm737", 737},
    {"ibm775", 775},
    {"ibm850", 850},
    {"ibm852", 852},
    {"IBM855", 855},
    {"ibm857", 857},
    {"IBM00858", 858},
    {"IBM860", 860},
    {"ibm861", 861},
    {"DOS-862", 862},
    {"IBM863", 863},
    {"IBM864", 864},
    {"IBM865", 865},
    {"ibm866", 866},
    {"ibm869", 869},
    {"IBM870", 870},
    {"windows-874", 874},
    {"cp875", 875},
    {"DOS-874", 874},
    {"euc-jp", 932},
    {"shift_jis", 932},
    {"iso-2022-jp", 932},
    {"_iso-2022-jp$ESC", 932},
    {"_iso-2022-jp$SIO", 932},
    {"gb2312", 936},
    {"hz-gb-2312", 936},
    {"euc-kr", 949},
    {"iso-2022-kr", 949},
    {"ks_c_5601-1987", 949},
    {"big5", 950},
    {"IBM1026", 1026},
    {"IBM01047", 1047},
    {"IBM01140", 1140},
    {"IBM01141", 1141},
    {"IBM01142", 1142},
    {"IBM01143", 1143},
    {"IBM01144", 1144},
    {"IBM01145", 1145},
    {"IBM01146", 1146},
    {"IBM01147", 1147},
    {"IBM01148", 1148},
    {"IBM01149", 1149},
    {"iso-8859-2", 1250},
    {"windows-1250", 1250},
    {"iso-8859-5", 1251},
    {"windows-1251", 1251},
    {"koi8-r", 1251},
    {"koi8-ru", 1251},
    {"iso-8859-1", 1252},
    {"windows-1252", 1252},
    {"iso-8859-7", 1253},
    {"windows-1253", 1253},
    {"iso-8859-9", 1254},
    {"iso-8859-3", 1254},
    {"iso-8859-8", 1255},
    {"iso-8859-8-i", 1255},
    {"windows-1255", 1255},
    {"DOS-862", 1255},
    {"iso-8859-6", 1256},
    {"ASMO-708", 1256},
    {"windows-1256", 1256},
    {"DOS-720", 1256},
    {"iso-8859-4", 1257},
    {"windows-1257", 1257},
    {"windows-1258", 1258},
    {"Johab", 1361},
    {"macintosh", 10000},
    {"x-mac-japanese", 10001},
    {"x-mac-chinesetrad", 10002},
    {"x-mac-korean", 10003},
    {"x-mac-arabic", 10004},
    {"x-mac-hebrew", 10005},
    {"x-mac-greek", 10006},
    {"x-mac-cyrillic", 10007},
    {"x-mac-chinesesimp", 10008},
    {"x-mac-romanian", 10010},
    {"x-mac-ukrainian", 10017},
    {"x-mac-thai", 10021},
    {"x-mac-ce", 10029},
    {"x-mac-icelandic", 10079},
    {"x-mac-turkish", 10081},
    {"x-mac-croatian", 10082},
    {"utf-32", 12000},
    {"utf-32BE", 12001},
    {"x-Chinese-CNS", 20000},
    {"x-cp20001", 20001},
    {"x-Chinese-Eten", 20002},
    {"x-cp20003", 20003},
    {"x-cp20004", 20004},
    {"x-cp20005", 20005},
    {"x-IA5", 20105},
    {"x-IA5-German", 20106},
    {"x-IA5-Swedish", 20107},
    {"x-IA5-Norwegian", 20108},
    {"us-ascii", 20127},
    {"x-cp20261", 20261},
    {"x-cp20269", 20269},
    {"IBM273", 20273},
    {"IBM277", 20277},
    {"IBM278", 20278},
    {"IBM280", 20280},
    {"IBM284", 20284},
    {"IBM285", 20285},
    {"IBM290", 20290},
    {"IBM297", 20297},
    {"IBM420", 20420},
    {"IBM423", 20423},
    {"IBM424", 20424},
    {"x-EBCDIC-KoreanExtended", 20833},
    {"IBM-Thai", 20838},
    {"koi8-r", 20866},
    {"IBM871", 20871},
    {"IBM880", 20880},
    {"IBM905", 20905},
    {"IBM00924", 20924},
    {"EUC-JP", 20932},
    {"x-cp20936", 20936},
    {"x-cp20949", 20949},
    {"cp1025", 21025},
    {"koi8-u", 21866},
    {"iso-8859-1", 28591},
    {"iso-8859-2", 28592},
    {"iso-8859-3", 28593},
    {"iso-8859-4", 28594},
    {"iso-8859-5", 28595},
    {"iso-8859-6", 28596},
    {"iso-8859-7", 28597},
    {"iso-8859-8", 28598},
    {"iso-8859-9", 28599},
    {"iso-8859-13", 28603},
    {"iso-8859-15", 28605},
    {"x-Europa", 29001},
    {"iso-8859-8-i", 38598},
    {"x-user-defined", 50000},
    {"_autodetect_all", 50001},
    {"iso-2022-jp", 50220},
    {"csISO2022JP", 50221},
    {"iso-2022-jp", 50222},
    {"iso-2022-kr", 50225},
    {"x-cp50227", 50227},
    {"_autodetect", 50932},
    {"_autodetect_kr", 50949},
    {"euc-jp", 51932},
    {"EUC-CN", 51936},
    {"euc-kr", 51949},
    {"hz-gb-2312", 52936},
    {"GB18030", 54936},
    {"x-iscii-de", 57002},
    {"x-iscii-be", 57003},
    {"x-iscii-ta", 57004},
    {"x-iscii-te", 57005},
    {"x-iscii-as", 57006},
    {"x-iscii-or", 57007},
    {"x-iscii-ka", 57008},
    {"x-iscii-ma", 57009},
    {"x-iscii-gu", 57010},
    {"x-iscii-pa", 57011},
};

constexpr int kSystemCodePage = 1252;
// Stands in the table for a byte that does not make exactly one unit by itself.
constexpr char16_t kReplacement = 0xFFFD;

/// The converter knows most code pages by number, and the others by name.
iconv_t OpenConverter(int codePage) {
    // iconv_open reports failure as -1. It is turned into null here, so that the constructor can
    // test the converter like any pointer.
    const auto failed = reinterpret_cast<iconv_t>(-1);
    iconv_t converter = iconv_open("UTF-16LE", ("CP" + std::to_string(codePage)).c_str());
    // For 20127 this tries "us-ascii" after "CP20127" has failed. The names are string literals,
    // so data() ends in a null character as iconv_open requires. A number that is not in the table
    // is tried as "windows-1252".
    if (converter == failed) converter = iconv_open("UTF-16LE", NameOfCodePage(codePage).data());
    return converter == failed ? nullptr : converter;
}

// The results of iconv are not needed, because outLeft tells enough: it reaches 0 only when one
// whole unit was written. An invalid byte, or the first byte of a longer character, leaves room
// and gives kReplacement. The second call also returns the converter to its initial state, so that
// one byte cannot affect the next.
char16_t ConvertByte(iconv_t converter, char byte) {
    uint8_t unit[2] = {};
    char* in = &byte;
    char* out = reinterpret_cast<char*>(unit);
    size_t inLeft = 1;
    size_t outLeft = sizeof unit;
    iconv(converter, &in, &inLeft, &out, &outLeft);
    // Some code pages hold a letter back in case an accent follows.
    iconv(converter, nullptr, nullptr, &out, &outLeft);
    // The low byte comes first, as "UTF-16LE" asks: 0xAC and 0x20 make 0x20AC, the euro sign.
    return outLeft == 0 ? static_cast<char16_t>(unit[0] | unit[1] << 8) : kReplacement;
}

}  // namespace

// Letter case does not matter. An unknown name gives 0, which the CodePage constructor treats as
// 1252.
int CodePageFromName(std::string_view name) {
    for (const Encoding& encoding : kEncodings) {
        if (EqualsNoCase(encoding.name, name)) return encoding.codePage;
    }
    return 0;
}

// A number without a row gets the name of 1252, so the result is never empty.
std::string_view NameOfCodePage(int codePage) {
    const auto found = std::ranges::find(kEncodings, codePage, &Encoding::codePage);
    return found == std::end(kEncodings) ? "windows-1252" : found->name;
}

CodePage::CodePage(int number) : m_number(number) {
    // The converter is null for 0, for 1252 and for a code page that iconv cannot open, and the
    // table is then that of 1252. m_number still holds the number that was asked for.
    const iconv_t converter =
        number == 0 || number == kSystemCodePage ? nullptr : OpenConverter(number);
    for (size_t i = 0; i < m_units.size(); ++i) {
        const auto byte = static_cast<char>(i);
        m_units[i] = converter ? ConvertByte(converter, byte) : Cp1252ToUnicode(byte);
    }
    if (converter) iconv_close(converter);
}

uint8_t CodePage::Encode(char16_t unit) const {
    // The search runs from byte 0 upwards, so the lowest byte wins when several stand for the same
    // unit.
    const auto found = std::ranges::find(m_units, unit);
    // A unit that the code page lacks becomes a space. kReplacement has to be refused even when it
    // is found, since it only marks bytes without a character, and its position would yield one of
    // those.
    if (found == m_units.end() || unit == kReplacement) return ' ';
    return static_cast<uint8_t>(found - m_units.begin());
}

}  // namespace kest::tracklane
