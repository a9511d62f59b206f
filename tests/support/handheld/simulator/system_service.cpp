/*
 * Answers a simulated handheld's system calls. Serve uses the call number to pick a method, which
 * reads its arguments from `in` and appends its reply to `out`; the order and width of those
 * writes are the reply's format. What lasts between calls is the process count, the clock offset
 * and the time zone bytes, so SetTime and SetTimeZone shape what GetTime and GetTimeZone later
 * return.
 */
#include "support/handheld/simulator/system_service.h"

#include "platform/base/clock.h"

namespace kest::test::handheld {

namespace {

constexpr uint32_t kScreenWidth = 240;
constexpr uint32_t kScreenHeight = 320;
constexpr uint32_t kMegabyte = 1 << 20;

void WriteWords(ByteWriter& out, std::initializer_list<uint32_t> words) {
    for (const uint32_t word : words) out.WriteU32(word);
}

/// The width for `widthIndex`, the height for `heightIndex`, and 0 for any other question.
uint32_t ScreenSize(uint32_t index, uint32_t widthIndex, uint32_t heightIndex) {
    return index == widthIndex ? kScreenWidth : index == heightIndex ? kScreenHeight : 0;
}

}  // namespace

bool SystemService::Serve(uint8_t call, ByteReader& in, ByteWriter& out) {
    static const CallTable<SystemService> calls = {
        {5, &SystemService::CreateProcess},         {10, &SystemService::GetDesktopDeviceCaps},
        {17, &SystemService::GetSystemInfo},        {18, &SystemService::GetSystemMetrics},
        {19, &SystemService::GetSystemPowerStatus}, {21, &SystemService::GetVersion},
        {22, &SystemService::GlobalMemoryStatus},   {45, &SystemService::GetTime},
        {46, &SystemService::GetTimeZone},          {47, &SystemService::SetTime},
        {48, &SystemService::SetTimeZone},          {49, &SystemService::Invoke},
    };
    return Dispatch(*this, calls, call, in, out);
}

/// Nothing is run; the process is only given a number.
void SystemService::CreateProcess(ByteReader&, ByteWriter& out) {
    // Counting up before writing makes the first process number 1; it fills two fields of the
    // reply.
    ++m_processes;
    WriteWords(out, {true, 0, 0, m_processes, m_processes, kErrorSuccess});
}

void SystemService::GetDesktopDeviceCaps(ByteReader& in, ByteWriter& out) {
    // Index 8 yields 240 and 10 yields 320; GetSystemMetrics gives the same two sizes for 0 and 1.
    out.WriteU32(ScreenSize(in.ReadU32(), 8, 10));
}

void SystemService::GetSystemInfo(ByteReader&, ByteWriter& out) {
    // Architecture, page size, address range, processor mask, count and type, granularity, level.
    WriteWords(out, {5, 4096, 0x10000, 0x7FFFFFFF, 1, 1, 2577, 0x10000, 4});
}

void SystemService::GetSystemMetrics(ByteReader& in, ByteWriter& out) {
    out.WriteU32(ScreenSize(in.ReadU32(), 0, 1));
}

void SystemService::GetSystemPowerStatus(ByteReader&, ByteWriter& out) {
    constexpr uint32_t kOnMainsAt80Percent = 0x00500101, kUnknown = 0xFFFFFFFF;
    WriteWords(out, {true, kOnMainsAt80Percent, kUnknown, kUnknown, 0, kUnknown, kUnknown});
}

void SystemService::GetVersion(ByteReader&, ByteWriter& out) {
    // The size 276 is five words, 20 bytes, plus a text field of 128 UTF-16 units, 256 bytes; it
    // leaves out the leading `true`.
    WriteWords(out, {true, 276, 6, 0, 0, 3});
    out.WriteFixedUtf16(u"Simulated handheld", 128);
    WriteError(out);
}

void SystemService::GlobalMemoryStatus(ByteReader&, ByteWriter& out) {
    // The figures agree: eight words make 32 bytes, and 48 of 64 megabytes free leaves 25 percent
    // in use.
    WriteWords(out, {32, 25, 64 * kMegabyte, 48 * kMegabyte, 0, 0, 32 * kMegabyte, 30 * kMegabyte});
}

void SystemService::GetTime(ByteReader&, ByteWriter& out) {
    out.WriteU32(true);
    out.WriteU64(FileTimeNow().Ticks() + m_clockOffset);
}

void SystemService::GetTimeZone(ByteReader&, ByteWriter& out) {
    constexpr uint32_t kStandardTime = 1;
    out.WriteU32(kStandardTime);
    out.WriteBytes(m_timeZone);
    WriteError(out);
}

void SystemService::SetTime(ByteReader& in, ByteWriter& out) {
    // Keeping the difference lets the clock run on after it is set. Setting it back 10 ticks
    // stores about 2^64 - 10, and the unsigned addition in GetTime wraps to the right value.
    m_clockOffset = in.ReadU64() - FileTimeNow().Ticks();
    WriteOutcome(out, true);
}

void SystemService::SetTimeZone(ByteReader& in, ByteWriter& out) {
    WriteOutcome(out, in.ReadInto(m_timeZone));
}

/// The only function is "Echo", in any library.
void SystemService::Invoke(ByteReader& in, ByteWriter& out) {
    constexpr uint32_t kNoSuchFunction = 0x8007007F;
    // The library name is read just to reach the function name behind it.
    in.ReadZeroTerminatedUtf16();
    if (in.ReadZeroTerminatedUtf16() != u"Echo")
        return WriteWords(out, {kNoSuchFunction, kErrorProcNotFound, 0});
    // A failure has 0 in the place where this reply carries the output's length.
    WriteWords(out, {0, kErrorSuccess});
    out.WriteBytes(in.Rest());  // The input's length and bytes.
}

}  // namespace kest::test::handheld
