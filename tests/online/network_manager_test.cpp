#include "online/network_manager.h"

#include <gmock/gmock.h>

#include <cmath>
#include <condition_variable>
#include <mutex>

#include "online/account.h"
#include "online/http_session.h"
#include "online/network_log.h"
#include "online/service_connection.h"
#include "online/service_settings.h"
#include "online/service_text.h"
#include "online/wait_until.h"
#include "online/xml_file.h"
#include "platform/base/folders.h"
#include "platform/base/settings.h"
#include "platform/services/qt_text.h"
#include "prefs/kest_prefs.h"
#include "support/failing_write.h"
#include "support/prompts/fake_services.h"
#include "support/qt_printers.h"
#include "support/settable_clock.h"
#include "support/sheetmart/simulated_service.h"

namespace kest::test {
namespace {

using testing::AllOf;
using testing::HasSubstr;
using testing::Not;
namespace fs = std::filesystem;

struct Recorder final : CNetListener {
    void OnProgress(int, uint32_t done, uint32_t) override { progress.push_back(done); }
    void OnRequestDone(int index, ReplyPtr reply) override {
        indices.push_back(index);
        replies.push_back(std::move(reply));
    }

    std::vector<uint32_t> progress;
    std::vector<int> indices;
    std::vector<ReplyPtr> replies;
};

class NetworkManagerTest : public testing::Test {
protected:
    NetworkManagerTest() {
        prefs.Sheetmart.DownloadPath = FromPath(data / "My Maps/");
        service.AddFile(quad);
    }

    QString LogOn() { return ReadRootChild(*network->Logon("hiker", "trailmix"), "Session"); }
    std::string ExitAndReadLog() {
        network.reset();
        return ReadText(UserStateFolder() / CNetworkLog::kFileName);
    }

    TempSettings settings;
    TempDataFolder data;
    CKestPrefs prefs;
    SimulatedService service;
    std::optional<CNetworkManager> network{std::in_place};
    const ServiceFile quad = ServiceFile::Around("N44121C6.ksq", -121.7, 44.3, "Black Crater");
    const Path quadPath = "My Maps/Quads/US_NW/B40120/D44121/N44121C6.ksq";
};

TEST_F(NetworkManagerTest, SendsEachCommandWithItsFieldsInOrder) {
    const AccountProfile profile{7,       "u",    "John Smith", "L", "a&b=c",
                                 "e@x.y", "-._~", "é\r\n€",     3,   "h"};
    const CGeoRect area = CGeoRect::FromDegrees(-95.5, 38, -95, 37.25);
    network->Logon("u", "p");
    network->GetMap("s", "a.ksq");
    network->Logout("s");
    network->RegisterNewUser(profile);
    network->RegisterExistingUser("s");
    network->EditUser("s", profile);
    network->ChangePassword("s", "n");
    network->GetHintQuestion("u");
    network->ResetPassword("u", "h");
    network->SearchKSQ("s", area, "");
    network->SearchKSL("s", area, "03/14/2008");
    network->CheckAppVersion(4, 5, 0);
    network->GetAppUpdate(4, 5, 0);

    const std::string contact =
        "&firstname=John+Smith&lastname=L&companyname=a%26b%3Dc&emailaddress=e%40x%2Ey";
    const std::string edges =
        "&left=%2D95%2E500000000000000&top=38%2E000000000000000"
        "&right=%2D95%2E000000000000000&bottom=37%2E250000000000000";
    std::vector<std::string> bodies;
    for (const WebRequest& request : service.Requests())
        bodies.push_back(request.body.toStdString());
    EXPECT_EQ(bodies,
              (std::vector<std::string>{
                  "cmd=Logon&username=u&password=p",
                  "cmd=GetMap&session=s&filename=a%2Eksq&streets=1", "cmd=Logout&session=s",
                  "cmd=RegisterNewUser" + contact + "&username=u&hintquestionid=3&hintanswer=h",
                  "cmd=RegisterExistingUser&session=s",
                  "cmd=EditUser&session=s&username=u" + contact +
                      "&url=%2D%2E%5F%7E&aboutme=%E9++%80&hintquestionid=3&hintanswer=h",
                  "cmd=ChangePassword&session=s&password=n", "cmd=GetHintQuestion&username=u",
                  "cmd=ResetPassword&username=u&hintanswer=h", "cmd=SearchKSQ&session=s" + edges,
                  "cmd=SearchKSL&session=s" + edges + "&updatedsince=03%2F14%2F2008",
                  "cmd=CheckAppVersion&major=4&minor=5&build=0",
                  "cmd=GetAppUpdate&major=4&minor=5&build=0"}));
    const std::string head = service.Requests().front().head.toStdString();
    for (const char* line : {"User-Agent: KEST!", "Accept: application/x-vlkestserver",
                             "Content-Type: application/x-www-form-urlencoded"})
        EXPECT_THAT(head, HasSubstr(line));
}

TEST_F(NetworkManagerTest, TurnsEachKindOfAnswerIntoItsErrorText) {
    const QString kNoBuffer =
        "The server 127.0.0.1 sent an answer without a usable length, or one larger than KEST! "
        "takes.";
    const QString kRedirected =
        "The map server 127.0.0.1 sent the request on to another address, which KEST! does not "
        "follow.";
    const auto unreadable = [](const QString& parserMessage) {
        return QString("The server 127.0.0.1 sent an answer that KEST! cannot read.\n") +
               "ParseBody: parse error: " + parserMessage;
    };
    const auto padded = [](qsizetype size) { return QByteArray("<r/>").leftJustified(size, ' '); };
    constexpr qsizetype kMost = CServiceConnection::kMaxBodySize;
    const struct {
        WebResponse response;
        QString text;
        int number = 0;
    } cases[] = {
        {{R"(<r><Error ID="18x">No &amp; no</Error></r>)"}, "No & no", 18},
        // The service speaks UTF-8, which was read as Windows-1252, and character references
        // stayed as written.
        {{R"(<r><Error ID="3">Chemin d&#39;accès fermé</Error></r>)"}, "Chemin d'accès fermé", 3},
        {{"<r><Error ID=\"4\">D\xE9j\xE0 vu</Error></r>"}, "Déjà vu", 4},
        // Windows-1252 whose bytes happen to be valid UTF-8 was taken for UTF-8, whatever the
        // reply declared. The header goes before the document's own declaration.
        {{"<?xml version=\"1.0\" encoding='Windows-1252'?><r><Error ID=\"5\">\xC3\xA9</Error></r>"},
         "Ã©",
         5},
        {{.body = "<r><Error ID=\"5\">\xC3\xA9</Error></r>",
          .contentType = "text/xml; Charset=\"ISO-8859-1\""},
         "Ã©",
         5},
        // Quotes that do not match name no charset, so the bytes decide.
        {{.body = "<r><Error ID=\"5\">\xC3\xA9</Error></r>",
          .contentType = "text/xml; charset=\"ISO-8859-1'"},
         "é",
         5},
        {{.body = "<?xml version=\"1.0\" encoding=\"windows-1252\"?><r><Error ID=\"5\">\xC3\xA9 "
                  "&#8364;</Error></r>",
          .contentType = "application/x-vlkestserver; charset=utf-8"},
         "é €",
         5},
        {{R"(<r><Error ID="7"></Error></r>)"}, "Error 7", 7},
        {{R"(<r><Error ID="0"/></r>)"}, ""},
        {{.body = "<r><Error>Busy</Error></r>", .status = 500}, "Busy"},
        // Mends an error page that parsed, and so read as an answer that found nothing.
        {{.body = "<html><body>Not Found</body></html>", .status = 404},
         "The server 127.0.0.1 gave the error status 404 in place of an answer."},
        {{.body = "<r/>", .status = 201},
         "The server 127.0.0.1 gave the error status 201 in place of an answer."},
        {{"<r>"}, unreadable("Element 'r' is not closed at offset 3")},
        // Mends a length that announced less than the body, which gave the parser's message alone.
        {{.body = "<r><Session>abc</Session></r>", .announcedLength = 12},
         unreadable("Element 'Session' is not closed at offset 12")},
        // Without a length the body ends where the connection closes, and is held to the
        // same bound as one with a length.
        {{.body = "<r/>", .announcedLength = -1}, ""},
        {{.body = padded(kMost), .announcedLength = -1}, ""},
        {{.body = padded(kMost + 1), .announcedLength = -1}, kNoBuffer},
        {{""}, kNoBuffer},
        {{padded(kMost)}, ""},
        {{.body = "<r/>", .announcedLength = kMost + 1}, kNoBuffer},
        {{.body = "<r/>", .status = 302}, kRedirected},
        // Named as what it is, not as an answer of no length.
        {{.body = "", .status = 300}, kRedirected},
        {{.body = "", .status = 399}, kRedirected},
        {{.body = "", .status = 400}, kNoBuffer},
    };
    for (const auto& [response, text, number] : cases) {
        SCOPED_TRACE(response.body.toStdString());
        service.AnswerOnce("Logout", response);
        const ReplyPtr reply = network->Logout("s");
        EXPECT_EQ(reply->errorText, text);
        EXPECT_EQ(reply->errorNumber, number);
    }
    service.AnswerOnce("Logon", {"<r><Session/></r>"});
    EXPECT_TRUE(network->Logon("hiker", "trailmix")->Failed());

    // Mends a logon that took the session of an answer whose end never came.
    const QByteArray whole = QByteArray("<r><Session>abc</Session></r>").leftJustified(5000, ' ');
    service.AnswerOnce("Logon", WebResponse::Cut(whole, 80));
    {
        // A reply goes back to the manager that gave it, so it goes before the manager does.
        const ReplyPtr cut = network->Logon("hiker", "trailmix");
        EXPECT_EQ(cut->errorText,
                  "The server 127.0.0.1 closed the connection early, so nothing was kept.");
        EXPECT_EQ(ReadRootChild(*cut, "Session"), "");
    }
    EXPECT_THAT(ExitAndReadLog(),
                AllOf(HasSubstr("] AllocateBuffer: Error getting content length.\r\n"),
                      HasSubstr("] Status callback: REQUEST_COMPLETE: error 12030\r\n")));
}

TEST_F(NetworkManagerTest, FilesADownloadByItsPositionAndLogsNoSecret) {
    fs::permissions(data.Write(quadPath, "old"), fs::perms::owner_read);
    SettableClock clock;
    clock.SetWallTime(CalendarFromUnix(*UnixFromLocalCalendar({2008, 3, 3, 9, 5, 7})));
    WriteFile(UserStateFolder() / CNetworkLog::kFileName, AsBytes("earlier\r\n"));
    {
        Recorder recorder;
        EXPECT_FALSE(network->GetMap(LogOn(), quad.fileName, &recorder));
        ASSERT_TRUE(WaitUntil([&] { return !recorder.replies.empty(); }));
        EXPECT_EQ(ReadRootChild(*recorder.replies[0], "Filename"),
                  R"([MyMaps]Quads\US_NW\B40120\D44121\N44121C6.ksq)");
        EXPECT_EQ(recorder.progress.front(), 0U);
        EXPECT_EQ(recorder.progress.back(), quad.content.size());
    }
    EXPECT_EQ(ReadText(data / quadPath), quad.content.toStdString());
    EXPECT_EQ(ExitAndReadLog(),
              "earlier\r\n[2008-03-03 09:05:07] Success: "
              "[MyMaps]Quads\\US_NW\\B40120\\D44121\\N44121C6.ksq\r\n");
}

// A body that was cut short or came with an error status is not saved: written, it would take the
// place of a good map with a broken one.
TEST_F(NetworkManagerTest, ABadDownloadLeavesTheOldFileAndWritesNoOther) {
    data.Write(quadPath, "old");
    const auto withWest = [this](double west) {
        QByteArray content = quad.content;
        content.replace(4, sizeof west, reinterpret_cast<const char*>(&west), sizeof west);
        return content;
    };
    const auto withNumber = [this](qsizetype at, uint32_t number) {
        QByteArray content = quad.content;
        content.replace(at, sizeof number, reinterpret_cast<const char*>(&number), sizeof number);
        return content;
    };
    const QString cannotCreate = "ParseBody: Couldn't create N44121C6.ksq";
    // The texts of these three named neither the server nor the cause in words.
    const QString notAQuad =
        "The server 127.0.0.1 sent N44121C6.ksq damaged or incomplete, so nothing was kept.";
    const QString size = QString::number(quad.content.size());
    const struct {
        QString name;
        WebResponse response;
        QString error;
        int64_t listedSize = 0;
    } cases[] = {
        {quad.fileName, WebResponse::Cut(quad.content, 100),
         "The server 127.0.0.1 closed the connection early, so nothing was kept."},
        {quad.fileName,
         {.body = quad.content, .status = 404},
         "The server 127.0.0.1 gave the error status 404 in place of N44121C6.ksq."},
        {quad.fileName, {quad.content.left(35)}, cannotCreate},
        {quad.fileName, {"<getmapresult><Error>Gone</Error></getmapresult>"}, "Gone"},
        {"../../../../x.ksq", {quad.content}, "ParseBody: Couldn't create ../../../../x.ksq"},
        {"..\\x.ksq", {quad.content}, "ParseBody: Couldn't create ..\\x.ksq"},
        // These mend a download that was reported as done: a length header that announced less
        // than the listing, an answer that named a file which never came, and a header whose
        // position lies nowhere.
        {quad.fileName,
         {.body = quad.content, .announcedLength = 100},
         "N44121C6.ksq from 127.0.0.1 has 100 bytes, not the " + size + " announced.",
         quad.content.size()},
        {quad.fileName,
         {"<GetMapResult><Filename>/etc/passwd</Filename></GetMapResult>"},
         kUnexpectedReplyText},
        {quad.fileName, {withWest(std::nan(""))}, cannotCreate},
        {quad.fileName, {withWest(INFINITY)}, cannotCreate},
        {quad.fileName, {withWest(1e300)}, cannotCreate},
        // These mend short or damaged quads that were saved when the listing gave no size.
        {quad.fileName, {quad.content.left(100)}, notAQuad},
        {quad.fileName, {quad.content.chopped(1)}, notAQuad},
        {quad.fileName, {withNumber(0, 2)}, notAQuad},              // the version
        {quad.fileName, {withNumber(1024, 4)}, notAQuad},           // the first tile
        {quad.fileName, {withNumber(1028, 0x7fffffff)}, notAQuad},  // an image's end
    };
    for (const auto& [name, response, error, listedSize] : cases) {
        service.AnswerOnce("GetMap", response);
        EXPECT_EQ(network->GetMap("s", name, nullptr, listedSize)->errorText, error);
    }
    service.AnswerOnce(
        "GetAppUpdate",
        {"<GetAppUpdateResult><Filename>/bin/sh.exe</Filename></GetAppUpdateResult>"});
    EXPECT_EQ(network->GetAppUpdate(4, 5, 0)->errorText, kUnexpectedReplyText);
    {
        const QString session = LogOn();
        const FailingWrite fullDisk;
        EXPECT_EQ(network->GetMap(session, quad.fileName)->errorText,
                  FromPath(data / quadPath) + " could not be saved.\nThe disk is full.");
    }
    EXPECT_EQ(ReadText(data / quadPath), "old");
    EXPECT_EQ(std::ranges::count_if(fs::recursive_directory_iterator(data.Root()),
                                    [](const auto& entry) { return entry.is_regular_file(); }),
              1);
}

/// A receiver at the end of a slow line. A piece that has come whole waits in OnData until the test
/// has moved the clock by the time that the piece took, so that the transfer judges its pace by
/// the bytes and the time of one moment, however the threads are scheduled.
class SlowLine final : public HttpReceiver {
public:
    bool OnHeaders(const HttpResponseHead&) override { return true; }
    bool OnData(const QByteArray& data) override {
        std::unique_lock lock(m_mutex);
        m_received += data.size();
        if (m_received < m_pieceEnd) return true;
        m_holds = true;
        m_goOn.wait(lock, [this] { return !m_holds; });
        return true;
    }
    void OnEnd(NetError error, const QString&) override { end = static_cast<int>(error); }

    /// The next piece is whole once `pieceEnd` bytes have come in all.
    void AwaitPiece(qsizetype pieceEnd) {
        const std::scoped_lock lock(m_mutex);
        m_pieceEnd = pieceEnd;
    }
    bool Holds() {
        const std::scoped_lock lock(m_mutex);
        return m_holds;
    }
    void GoOn() {
        {
            const std::scoped_lock lock(m_mutex);
            m_holds = false;
        }
        m_goOn.notify_one();
    }

    std::atomic<int> end = -1;

private:
    std::mutex m_mutex;
    std::condition_variable m_goOn;
    bool m_holds = false;
    qsizetype m_received = 0;
    qsizetype m_pieceEnd = 0;
};

/// Moves the clock by a second for each byte of a download once it has come, and only then lets the
/// server send the next. The first comes with the headers.
struct ByteASecond final : CNetListener {
    ByteASecond() { gate->Open(); }

    void OnProgress(int, uint32_t done, uint32_t) override {
        if (done == 0) return;
        clock.Advance(std::chrono::seconds(1));
        gate->Open();
    }
    void OnRequestDone(int, ReplyPtr done) override { reply = std::move(done); }

    SettableClock clock;
    const std::shared_ptr<PieceGate> gate = std::make_shared<PieceGate>();
    ReplyPtr reply;
};

// Mends a map server that sent a byte a second, which kept the inactivity limit away for days and
// Cancel waiting for as long.
TEST_F(NetworkManagerTest, GivesUpATransferThatStaysTooSlowAndCancelsOneAtOnce) {
    using std::chrono::seconds;
    const struct {
        qsizetype size;
        qsizetype piece;
        int64_t rate;
        NetError end;
        Milliseconds least, most;
    } cases[] = {
        // Given up at the end of the first span of a minute, long before the overall limit of
        // 7.3 minutes.
        {573'258, 1, 1, NetError::kTooSlow, seconds(60), seconds(60)},
        // Just under the floor of 1 KB a second.
        {573'258, 10'000, 1000, NetError::kTooSlow, seconds(60), seconds(60)},
        // Above the floor, but 20 MB would take 3.9 hours where 1.5 are allowed: given up with the
        // first piece of 65 s that comes after 5420 s.
        {20 << 20, 100'000, 1536, NetError::kTooSlow, seconds(5420), seconds(5486)},
        {200 << 10, 20'000, 1536, NetError::kNone, seconds(133), seconds(134)},
        // Cancelled after its first piece.
        {573'258, 1, 0, NetError::kCancelled, {}, {}},
    };
    CHttpSession session;
    for (const auto& [size, piece, rate, end, least, most] : cases) {
        SCOPED_TRACE(size);
        SettableClock clock;
        const auto gate = std::make_shared<PieceGate>();
        service.PublishOnWeb(
            "/slow",
            {.body = QByteArray(size, 'k'), .trickles = true, .trickleBytes = piece, .gate = gate});
        const auto line = std::make_shared<SlowLine>();
        session.Start({.url = GetWebAddress("/slow")}, line);
        for (qsizetype sent = 0; sent < size;) {
            const qsizetype took = std::min(piece, size - sent);
            sent += took;
            line->AwaitPiece(sent);
            gate->Open();
            ASSERT_TRUE(WaitUntil([&] { return line->Holds() || line->end >= 0; }));
            if (line->end >= 0) break;
            if (rate == 0) {
                session.Cancel(*line);
                line->GoOn();
                break;
            }
            clock.Advance(Milliseconds(took * 1000 / rate));
            line->GoOn();
        }
        ASSERT_TRUE(WaitUntil([&] { return line->end >= 0; }));
        EXPECT_EQ(line->end, static_cast<int>(end));
        EXPECT_GE(clock.Elapsed(), least);
        EXPECT_LE(clock.Elapsed(), most);
    }

    ByteASecond download;
    service.AnswerOnce("GetMap", {.body = quad.content, .trickles = true, .gate = download.gate});
    EXPECT_FALSE(network->GetMap(LogOn(), quad.fileName, &download));
    ASSERT_TRUE(WaitUntil([&] { return download.reply != nullptr; }));
    EXPECT_EQ(download.reply->errorText,
              "The map server 127.0.0.1 is sending too slowly. Please try again later.");
    EXPECT_FALSE(exists(data / quadPath));
}

TEST_F(NetworkManagerTest, RefusesAnEleventhRequestUntilAReplyIsReleased) {
    Recorder recorder;
    for (int i = 0; i < 11; ++i) network->CheckAppVersion(4, 5, 0, &recorder);
    ASSERT_EQ(recorder.indices, std::vector{-1});
    EXPECT_TRUE(recorder.replies[0]->errorText.startsWith("There are too many network operations"));
    EXPECT_TRUE(network->IsBusy());

    ASSERT_TRUE(WaitUntil([&] { return recorder.replies.size() == 11; }));
    EXPECT_FALSE(network->IsBusy());
    recorder.replies[0].reset();
    EXPECT_TRUE(network->CheckAppVersion(4, 5, 0)->Failed());
    recorder.replies[5].reset();
    network->CheckAppVersion(4, 5, 0, &recorder);
    ASSERT_TRUE(WaitUntil([&] { return recorder.replies.size() == 12; }));
    EXPECT_EQ(recorder.indices.back(), recorder.indices[5]);
}

TEST_F(NetworkManagerTest, ReportsWhyTheServiceCannotBeReached) {
    RemoveSetting(kTrustedCaSetting);
    EXPECT_EQ(network->Logon("hiker", "trailmix")->errorText,
              "The certificate of 127.0.0.1 is not trusted because the certificate is "
              "self-signed, and untrusted.");
    EXPECT_TRUE(service.Requests().empty());

    service.GoDown();
    const QString refused = QString(kConnectionFailedText) + "\nCannot reach 127.0.0.1.";
    EXPECT_EQ(network->Logout("s")->errorText, refused);
    // The notice is plain text, so that a reference in it is shown as written. It was read as
    // Windows-1252 only.
    const std::pair<WebResponse, QString> notices[] = {
        {{"Back at noon."}, "Back at noon."},
        {{"Ferm\xC3\xA9 \xC3\xA0 midi, &#8364;"}, "Fermé à midi, &#8364;"},
        {{.body = "Ferm\xE9 \x80", .contentType = "text/plain; charset=windows-1252"}, "Fermé €"},
    };
    for (const auto& [notice, text] : notices) {
        service.PublishOnWeb("/kest/message/servererror.txt", notice);
        EXPECT_EQ(network->Logout("s")->errorText, text);
    }
    // A notice of more than 256 KB is no notice: it is dropped, not read into memory or shown.
    service.PublishOnWeb("/kest/message/servererror.txt",
                         {.body = QByteArray(256 * 1024 + 1, 'x')});
    EXPECT_EQ(network->Logout("s")->errorText, refused);

    RemoveSetting(kServiceHostSetting);
    EXPECT_EQ(network->Logout("s")->errorText,
              "KEST! has no map server to ask. The setting Sheetmart/Host names one.");
    const std::string log = ExitAndReadLog();
    EXPECT_THAT(log, Not(HasSubstr("trailmix")));
    EXPECT_THAT(log, AllOf(HasSubstr("error 12045"), HasSubstr("error 12029")));
}

// Mends a changed trusted certificate that was heeded only after a restart: the session kept the
// connection it had made under the old one.
TEST_F(NetworkManagerTest, TheNextRequestTrustsAsTheSettingNowSays) {
    const std::string trusted = ReadSetting(kTrustedCaSetting);
    for (const bool trusts : {false, true, false, true}) {
        SCOPED_TRACE(trusts);
        trusts ? WriteSetting(kTrustedCaSetting, trusted) : RemoveSetting(kTrustedCaSetting);
        EXPECT_EQ(network->Logon("hiker", "trailmix")->Failed(), !trusts);
    }

    // A request under way when the setting changes still comes to its end.
    Recorder recorder;
    service.Hold("Logout");
    network->Logout(LogOn(), &recorder);
    ASSERT_TRUE(WaitUntil([&] { return service.TakeCommands().contains("Logout"); }));
    RemoveSetting(kTrustedCaSetting);
    EXPECT_TRUE(network->Logon("hiker", "trailmix")->Failed());
    service.Release();
    ASSERT_TRUE(WaitUntil([&] { return !recorder.replies.empty(); }));
    EXPECT_EQ(recorder.replies[0]->errorText, "");
}

TEST_F(NetworkManagerTest, GivesUpOnASilentService) {
    SettableClock clock;
    Recorder recorder;
    service.Hold("Logout");
    network->Logout("s", &recorder);
    ASSERT_TRUE(WaitUntil([&] {
        clock.Advance(std::chrono::seconds(10));
        return !recorder.replies.empty();
    }));
    EXPECT_EQ(recorder.replies[0]->errorText,
              "The map server 127.0.0.1 did not answer in time. Please try again later.");
}

// Mends a logon and a search that froze every window for as long as a slow or silent server took,
// deaf to Cancel: a caller that waits lets the windows repaint, and a press ends the wait at once,
// also while the web server is asked why the service is down. Time stands still, so that only the
// press can end the wait.
TEST_F(NetworkManagerTest, AWaitRepaintsAndEndsAtAPress) {
    const SettableClock clock;
    ScriptedInput input;
    for (const QString held : {"Logon", "/kest/message/servererror.txt"}) {
        SCOPED_TRACE(held.toStdString());
        // A manager of its own, whose session has no connection left open to the service.
        network.emplace();
        if (held.startsWith('/')) service.GoDown();
        service.Hold(held);
        input.checks = 0;
        input.pressAtCheck = 3;
        const ReplyPtr reply = network->Logon("hiker", "trailmix");
        EXPECT_TRUE(reply->cancelled);
        EXPECT_TRUE(reply->Failed());
        EXPECT_EQ(ReadRootChild(*reply, "Session"), "");
        EXPECT_GE(input.checks, 3);
        service.Release();
    }
}

TEST_F(NetworkManagerTest, AWaitThatNobodyEndsBringsTheReply) {
    ScriptedInput input;
    const ReplyPtr reply = network->Logon("hiker", "trailmix");
    EXPECT_FALSE(reply->Failed());
    EXPECT_FALSE(reply->cancelled);
    EXPECT_NE(ReadRootChild(*reply, "Session"), "");
}

TEST_F(NetworkManagerTest, ListenerAndManagerMayDieBeforeTheAnswer) {
    network->Logout("s", std::make_unique<Recorder>().get());
    ASSERT_TRUE(WaitUntil([&] { return !network->IsBusy(); }));

    Recorder recorder;
    service.Hold("Logout");
    network->Logout("s", &recorder);
    ASSERT_TRUE(WaitUntil([&] { return service.Requests().size() == 2; }));
    network.reset();
    service.Release();
    QCoreApplication::processEvents();
    EXPECT_TRUE(recorder.replies.empty());
}

}  // namespace
}  // namespace kest::test
