// The TOLVA link end to end: the station's line on a pseudo-terminal, the simulated TOLVA PC
// (tools/tolva-peer) on the other side, for both line types.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <sstream>

#include "links/StationPorts.h"
#include "platform/AppProfile.h"
#include "tests/support/PeerProcess.h"
#include "tests/support/TempDir.h"
#include "tests/tolva/TolvaBench.h"

namespace orvane::test {
namespace {

// One message as the peer logged it: the text taken from the frame, and the peer's judgement of
// it, "ok" for a whole one.
struct Received {
    std::string text, verdict;
};

// The peer's log: what it received, in order.
std::vector<Received> PeerReceived(const std::string& logPath) {
    // If the log cannot be opened the loop ends at once and the result is empty, the same as for a
    // peer that received nothing.
    std::ifstream in(logPath);
    std::vector<Received> r;
    for (std::string line; std::getline(in, line);) {
        const std::size_t rx = line.find(" RX ");
        if (rx == std::string::npos) continue;
        // The text lies between the first " | " after RX and the last one on the line, so a " | "
        // inside the text stays part of it. In "x RX y | AB | ok" a is 6 and b is 11: the text is
        // 2 characters from 9, and the verdict starts at 14. A line with a single separator has a
        // equal to b and is skipped.
        const std::size_t a = line.find(" | ", rx), b = line.rfind(" | ");
        if (a == std::string::npos || b == a) continue;
        r.push_back({line.substr(a + 3, b - a - 3), line.substr(b + 3)});
    }
    return r;
}

std::vector<std::string> Texts(const std::vector<Received>& r) {
    std::vector<std::string> t;
    for (const Received& x : r) t.push_back(x.text);
    return t;
}

// The station's side: a TOLVA line on COM2, which the profile maps to the peer's device.
struct PeerBench {
    PeerBench(TolvaHardware hardware, std::vector<std::string> faults = {},
              TolvaTimings timings = {}, bool withQueueFile = false)
        : profile(dir / "profile.ini"), line(realClock, &profile, timings) {
        // The two orders differ at position 4 of the first serial, 'H' against '1', so reading one
        // label after the other switches the buyer there and back.
        dir.Write("po-table.txt",
                  "# P/O      first serial  last serial\n"
                  "12345678   CN00H00100    CN00H00200\n"
                  "12345679   CN00100100    CN00100200\n");
        std::vector<std::string> argv = {TOLVA_PEER,
                                         "--line",
                                         hardware == TolvaHardware::OldRs422 ? "old" : "new",
                                         "--link",
                                         dir / "tolva.pty",
                                         "--log",
                                         logPath,
                                         "--po-table",
                                         dir / "po-table.txt",
                                         "--poll-ms",
                                         "50"};
        // The fault options go after the standard ones, and without any the peer answers normally.
        argv.insert(argv.end(), faults.begin(), faults.end());
        // An ASSERT cannot be used in a constructor, as it returns from the function. A peer that
        // fails to start is therefore recorded here, and the test runs on into further failures.
        EXPECT_TRUE(peer.Start(argv, &ready)) << ready;
        // The number in COM2 has to match tolvaPort below: the station opens port 2, and the
        // profile turns that into the peer's device.
        profile.WriteString(kSerialPortSection, "COM2", dir / "tolva.pty");

        settings.tolvaHardware = hardware;
        settings.tolvaPort = 2;
        settings.tolvaReply = TolvaReply::All;
        settings.tolvaInUse = true;
        settings.stationType = StationType::Write;
        serial.serialModel = true;
        serial.buyerIndex = 1;
        // The link is given pointers to this object's own members, so a PeerBench must stay where
        // it was built and must not be copied or moved.
        TolvaEnvironment env;
        env.line = &line;
        env.station = &station;
        env.settings = &settings;
        env.serial = &serial;
        // The link runs on the virtual clock, but the line has the real one, because its peer is a
        // separate process that answers in real time.
        env.clock = &virtualClock;
        if (withQueueFile) env.queuePath = dir / kTolvaQueueFile;
        env.now = [] { return June17(); };
        link.Bind(env);
    }
    // Kept out of the constructor so that a test can first change the settings or the profile,
    // such as the station type or the device behind COM2.
    void OpenPorts() {
        OpenStationPorts(true, settings, "9600,N,8,2", line, ir,
                         [this](const std::string& l) { station.AppendLog(l, true); });
    }
    void Report(const std::string& input, const std::string& label = {}) {
        TolvaUnit unit;
        unit.input = input;
        unit.lastTolvaLabel = label;
        link.ReportUnit(unit);
    }
    std::vector<Received> PeerLog() const { return PeerReceived(logPath); }

    // Members are built in this order and destroyed in reverse. The directory must come first,
    // since the log path and the profile are made from it, and line must follow the profile and
    // the clock it is given.
    TempDir dir;
    std::string logPath = dir / "tolva-peer.log";
    AppProfile profile;
    RealClock realClock;
    VirtualClock virtualClock;
    TolvaLine line;
    SerialChannel ir{&profile};
    RecordingStation station;
    TypedSettings settings;
    SerialState serial;
    TolvaLink link;
    PeerProcess peer;
    std::string ready;
};

TEST(TolvaPeer, AWriteStationReportsItsPoAndTwoUnitsOnBothLines) {
    for (TolvaHardware hardware : {TolvaHardware::NewRs232, TolvaHardware::OldRs422}) {
        const bool old = hardware == TolvaHardware::OldRs422;
        PeerBench b(hardware);
        EXPECT_NE(b.ready.find(old ? "tolva-peer: old line on /dev/pts/"
                                   : "tolva-peer: new line on /dev/pts/"),
                  std::string::npos)
            << b.ready;
        b.OpenPorts();
        EXPECT_TRUE(b.station.Logged("[Port Open] TOLVA Port: (2,9600,N,8,2) [ OK ]\r\n"))
            << b.station.log;
        // The two line types differ in flow control as well: the old one is opened with RTS
        // handshaking, the new one with none.
        EXPECT_EQ(b.line.Handshaking(), old ? kHandshakeRts : kHandshakeNone);

        ASSERT_TRUE(b.link.CheckLabel("12345678")) << b.station.log;
        EXPECT_EQ(b.link.poStartSerial, "CN00H00100");
        EXPECT_EQ(b.link.poEndSerial, "CN00H00200");
        EXPECT_EQ(b.station.panel.value1, "CN00H00100");
        EXPECT_EQ(b.station.panel.value2, "CN00H00200");
        EXPECT_EQ(b.serial.buyerIndex, 2) << "'H' in character 4: the buyer's variant";

        b.Report("CN00H00150");
        b.Report("CN00H00151");
        EXPECT_TRUE(b.station.panel.highlight) << "answered OK";
        EXPECT_EQ(b.station.panel.value2, "CN00H00151      ");
        // Three messages so far: the P/O label and the two units. The label counts like any other
        // message.
        EXPECT_EQ(b.station.panel.counter, "[003/003]");

        ASSERT_TRUE(b.link.CheckLabel("12345679"));
        EXPECT_EQ(b.serial.buyerIndex, 1) << "and back";
        EXPECT_TRUE(b.station.dialogs.empty());

        // The old frame adds the date and time to the text, and the new one sends the text alone.
        // The link's clock function returns a fixed time, so the stamp is the same on every run.
        const std::string stamp = old ? ":10506176:140509" : "";
        const std::vector<Received> got = b.PeerLog();
        EXPECT_EQ(Texts(got), (std::vector<std::string>{"12345678" + stamp, "CN00H00150" + stamp,
                                                        "CN00H00151" + stamp, "12345679" + stamp}));
        for (const Received& r : got) EXPECT_EQ(r.verdict, "ok") << "every frame whole";
        if (!old) {
            EXPECT_TRUE(
                b.station.Logged("[TOLVA] Send data:<02>CN00H00150<03>\r\n"
                                 "[TOLVA] Receive data:<02>OK              CN00H00150      \r\n"))
                << b.station.log;
        }
    }
}

TEST(TolvaPeer, AReadStationReportsItsLabelThenTheUnitOnTheOldLine) {
    PeerBench b(TolvaHardware::OldRs422);
    b.settings.stationType = StationType::Read;
    b.OpenPorts();
    ASSERT_TRUE(b.link.CheckLabel("12345678")) << b.station.log;
    b.Report("CN00H00150", "12345678");  // a read station: its label, then the unit
    // The last reply belongs to the unit and not to the label, which shows that the label went
    // first and that both were answered.
    EXPECT_EQ(b.link.lastReplyKind, kTolvaUnitReport) << b.station.log;
    EXPECT_EQ(b.link.Queue().Pending(), 0);
    const std::string stamp = ":10506176:140509";
    const std::vector<Received> got = b.PeerLog();
    // The label appears twice: once from CheckLabel, when it was read, and once from ReportUnit,
    // which sends it again ahead of the unit.
    EXPECT_EQ(Texts(got), (std::vector<std::string>{"12345678" + stamp, "12345678" + stamp,
                                                    "CN00H00150" + stamp}));
    for (const Received& r : got) EXPECT_EQ(r.verdict, "ok") << "header, length, '#', XOR, trailer";
}

TEST(TolvaPeer, AFailedSendIsRetriedWithTheNextMessage) {
    // The late answer comes 500 ms after the first send has given up, and the second send
    // waits a whole second past it: room for a loaded machine either way.
    const TolvaTimings quick{1000, 1500};
    for (TolvaHardware hardware : {TolvaHardware::NewRs232, TolvaHardware::OldRs422}) {
        for (const char* fault : {"no-answer", "garbled", "late"}) {
            // The fault applies once, so it spoils the first exchange and leaves the retry alone.
            // The peer's 2000 ms delay is longer than the 1500 ms the station waits.
            PeerBench b(hardware, {"--fault", fault, "--fault-times", "1", "--late-ms", "2000"},
                        quick);
            b.OpenPorts();
            const std::string what =
                std::string(fault) +
                (b.settings.tolvaHardware == TolvaHardware::OldRs422 ? " old" : " new");
            b.Report("UNIT0001");
            EXPECT_TRUE(b.station.Logged("[TOLVA] Fail....Can't Send data.......\r\n")) << what;
            EXPECT_EQ(b.station.panel.value1, "UNIT0001") << what;
            EXPECT_EQ(b.station.panel.value2, "TOLVA not Connect.") << what;
            // Nothing retries by itself: the message waits in the queue until the next report
            // pushes it out.
            EXPECT_EQ(b.link.Queue().Pending(), 1) << what;

            b.Report("UNIT0002");
            EXPECT_EQ(b.link.Queue().Pending(), 0) << what << "\n" << b.station.log;
            EXPECT_EQ(b.station.panel.counter, "[002/002]") << what;
            std::vector<std::string> texts = Texts(b.PeerLog());
            // On the old line the text is followed by its stamp, as in UNIT0001:10506176:140509.
            // The first 8 characters are the unit on either line, so one list serves both.
            for (std::string& t : texts) t = t.substr(0, 8);
            // UNIT0001 is there twice because the frame itself arrived the first time and only the
            // answer failed. A message can thus reach TOLVA more than once, while the counter
            // still says two.
            EXPECT_EQ(texts, (std::vector<std::string>{"UNIT0001", "UNIT0001", "UNIT0002"}))
                << what;
        }
    }
}

TEST(TolvaPeer, NoLineNoPollNoConnection) {
    {
        PeerBench b(TolvaHardware::NewRs232);
        // This replaces the entry the constructor wrote, and has to come before OpenPorts. The
        // peer is still running, but the station looks for it under a name that does not exist.
        b.profile.WriteString(kSerialPortSection, "COM2", b.dir / "nothing-here");
        b.OpenPorts();
        EXPECT_TRUE(
            b.station.Logged("[Port Open Error] TOLVA Port: Check Com Port(2), 9600,N,8,2\r\n"
                             "[Port Open Error] " +
                             b.dir / "nothing-here" + ": No such file or directory\r\n"))
            << b.station.log;
        // A port that did not open is no reason to lose a report: the send fails like any other,
        // and the message stays queued.
        b.Report("UNIT0001");
        EXPECT_TRUE(
            b.station.Logged("[TOLVA] Can't receive REQUEST ack.\r\n"
                             "[TOLVA] Fail....Can't Send data.......\r\n"));
        EXPECT_EQ(b.station.panel.value2, "TOLVA not Connect.");
        EXPECT_EQ(b.link.Queue().Pending(), 1);
    }
    // The line opens and the peer runs, but it never polls. The short wait only keeps the test
    // quick.
    PeerBench silent(TolvaHardware::OldRs422, {"--no-poll"}, TolvaTimings{1000, 300});
    silent.OpenPorts();
    silent.Report("UNIT0001");
    EXPECT_FALSE(silent.station.Logged("[TOLVA] Send data:")) << "no poll, no send";
    EXPECT_TRUE(silent.station.Logged("[TOLVA] Fail....Can't Send data......."));
    EXPECT_TRUE(silent.PeerLog().empty());
}

TEST(TolvaPeer, AReportSurvivesTheStationBeingKilledBeforeItWasSent) {
    // The queue file lives in a directory of its own, because each PeerBench has a separate one
    // that goes with it. This one outlasts both runs.
    TempDir shared;
    const std::string queuePath = shared / kTolvaQueueFile;
    {
        // The first run: TOLVA does not answer, and the station is killed while it waits.
        PeerBench b(TolvaHardware::NewRs232, {"--fault", "no-answer"});
        b.OpenPorts();
        // The child gets its own copy of memory and shares the open port. What it queues does not
        // show in the parent's objects, so the file is the only thing that can carry the message
        // over.
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            // The bench's own link was bound without a queue file, so the child sets up a second
            // link on the same line and station, this time with the shared path.
            TolvaEnvironment env;
            env.line = &b.line;
            env.station = &b.station;
            env.settings = &b.settings;
            env.serial = &b.serial;
            env.clock = &b.virtualClock;
            env.queuePath = queuePath;
            env.now = [] { return June17(); };
            TolvaLink link;
            link.Bind(env);
            link.Enqueue("UNIT0001", kTolvaPlain, true);  // waits for an answer that never comes
            // Reached only if the wait ends before the kill. _exit skips the destructors, which in
            // the child would clean up directories the parent still uses, and keeps it from
            // running the remaining tests. The parent then sees a normal exit, and the WIFSIGNALED
            // check fails.
            _exit(3);
        }
        // The kill must not come too early. Once the peer has logged the fault the frame has
        // arrived, and the child is waiting for its answer.
        ASSERT_TRUE(WaitForFileText(b.logPath, "-- fault: no answer")) << "the frame reached TOLVA";
        // SIGKILL cannot be caught, so the child gets no chance to save anything on the way out.
        // The message survives only if it was already in the file.
        kill(child, SIGKILL);
        int status = 0;
        waitpid(child, &status, 0);
        ASSERT_TRUE(WIFSIGNALED(status));
    }
    PeerBench b(TolvaHardware::NewRs232);
    TolvaEnvironment env;
    env.line = &b.line;
    env.station = &b.station;
    env.settings = &b.settings;
    env.serial = &b.serial;
    env.clock = &b.virtualClock;
    env.queuePath = queuePath;
    // Binding again replaces the environment from the constructor and gives this link the file the
    // first run left behind.
    b.link.Bind(env);
    b.OpenPorts();
    EXPECT_EQ(b.link.RestoreQueue(), 1);
    EXPECT_TRUE(b.station.Logged("[TOLVA] 1 unsent message(s) carried over from the last run"));
    b.Report("UNIT0002");
    // This peer has a log of its own, so both frames were sent in the second run, the older one
    // first.
    EXPECT_EQ(Texts(b.PeerLog()), (std::vector<std::string>{"UNIT0001", "UNIT0002"}));
    EXPECT_EQ(b.link.Queue().Pending(), 0);
}

}  // namespace
}  // namespace orvane::test
