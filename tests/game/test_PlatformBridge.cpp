/*
 * Checks the calls through which the game reaches outside itself: permission requests, pictures
 * written to an album, web pages, mail, interludes and the storage path. AlbumWriter is tested
 * directly, with refused hard links and competing processes, and again through SystemFunction,
 * whose answer arrives by callback some frames later. Pages and mail are observed as requests
 * recorded by the launcher, either after the grown-up gate is answered or with the gate switched
 * off. Much of the state involved belongs to the whole process, so the fixture and several tests
 * put back what they change.
 */
#include "Classes/common/RuntimePermission/RuntimePermissionManager.h"
#include "Classes/common/base/MyDialog.h"
#include "Classes/common/systemfunction/AdvertisingBridge.h"
#include "Classes/common/systemfunction/AlbumWriter.h"
#include "Classes/common/systemfunction/GrownUpGate.h"
#include "Classes/common/systemfunction/GrownUpGateDialog.h"
#include "Classes/common/systemfunction/SystemFunction.h"
#include "engine/base/Log.h"
#include "engine/base/RefPtr.h"
#include "engine/director/Director.h"
#include "engine/io/FileUtils.h"
#include "engine/io/Settings.h"
#include "engine/platform/common/Application.h"
#include "engine/render/Image.h"
#include "engine/runtime/RecordingLauncher.h"
#include "engine/scene/Scene.h"
#include "tests/game/support/GameTest.h"

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <utility>
#include <vector>

#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

using Request = engine::Launcher::Request;

// Makes scratch the storage directory, so an album called "Velluto" ends up in scratch/Velluto,
// and supplies a plain 4 by 2 picture to save.
class PlatformBridgeTest : public GameTest {
protected:
    void SetUp() override
    {
        GameTest::SetUp();
        engine::Application::setStorageDirectory(scratch.string());
        photo = engine::Image::create();
        photo->initWithRGBA(4, 2, std::vector<uint8_t>(4 * 2 * 4, 200));
    }
    void TearDown() override
    {
        engine::Application::setStorageDirectory({});
        // A test's handler captures its local variables by reference; one left registered could be
        // called after those variables are gone.
        RuntimePermissionManager::getInstance()->removeResultHandler();
        GameTest::TearDown();
    }
    // Saves as the album does and lets frames pass until the answer comes (at most half a second).
    static void saveAndWait(engine::Image* image, std::vector<bool>& results, const std::string& album)
    {
        // Counting from the present size lets one vector collect the answers of several saves in a
        // row.
        const size_t before = results.size();
        // The callback keeps a reference to results, so the caller's vector must outlive the
        // answer.
        SystemFunction().saveToAlbum(
            image, [&results](bool saved) { results.push_back(saved); }, album);
        // Thirty frames are far more than the six a save needs. If no answer comes, the loop still
        // ends and the caller sees a vector that is one entry short.
        for (int frame = 0; frame < 30 && results.size() == before; ++frame)
            engine::Director::getInstance()->mainLoop(1.0f / 60.0f, false);
    }
    // Directory order is unspecified, hence the sort. Names with a leading dot are included, so
    // leftover temporary files show up; a folder that does not exist throws.
    static std::vector<std::string> filesIn(const fs::path& folder)
    {
        std::vector<std::string> names;
        for (const auto& entry : fs::directory_iterator(folder))
            names.push_back(entry.path().filename().string());
        std::sort(names.begin(), names.end());
        return names;
    }

    // A runtime no platform made records what the game asks its launcher for.
    engine::RecordingLauncher* launcher = dynamic_cast<engine::RecordingLauncher*>(engine::Launcher::getInstance());
    engine::RefPtr<engine::Image> photo;
};

TEST_F(PlatformBridgeTest, PermissionAnswerArrivesOnTheNextUpdate)
{
    std::vector<std::pair<int, bool>> answers;
    RuntimePermissionManager* permissions = RuntimePermissionManager::getInstance();
    permissions->setResultHandler([&](int code, bool granted) { answers.emplace_back(code, granted); });
    permissions->requestRuntimePermissions(1, 8388608);
    permissions->requestRuntimePermissions(2, 8388608);
    // Nothing may arrive inside the request call itself: a caller can finish its own work before
    // the handler runs. Two requests made in one frame are answered in the order they were made.
    EXPECT_TRUE(answers.empty());
    frames(1);
    EXPECT_EQ(answers, (std::vector<std::pair<int, bool>>{{1, true}, {2, true}}));

    engine::Settings::getInstance()->setBoolForKey(RuntimePermissionManager::kRefuseKey, true);
    permissions->requestRuntimePermissions(1, 8388608);
    frames(1);
    EXPECT_EQ(answers.back(), std::make_pair(1, false));

    // An answer that finds no handler is dropped.
    permissions->requestRuntimePermissions(2, 8388608);
    // Removed after the request but before the frame that would deliver it. The count stays at
    // three: two grants and one refusal.
    permissions->removeResultHandler();
    frames(1);
    EXPECT_EQ(answers.size(), 3u);
}

// A taken name moves the picture on to the next free number: 1000 exists, so it becomes 1001,
// while 2000 is free and is used as asked.
TEST_F(PlatformBridgeTest, AlbumPicturesAreNamedByMillisecondsAndNeverOverwritten)
{
    const fs::path album = scratch / "Velluto";
    fs::create_directories(album);
    std::ofstream(album / "1000.jpg") << "an earlier picture";
    EXPECT_EQ(AlbumWriter::writeNewPicture(*photo, album.string(), 1000), (album / "1001.jpg").string());
    EXPECT_EQ(AlbumWriter::writeNewPicture(*photo, album.string(), 2000), (album / "2000.jpg").string());
    // A write cut short by a crash leaves its temporary name linked to the picture it became.
    std::ofstream(album / "3000.jpg") << "an earlier picture";
    // Both names now refer to the same file. Reusing the leftover temporary name by writing into
    // it would destroy the contents of 3000.jpg too, which is why that picture's text is read back
    // below.
    fs::create_hard_link(album / "3000.jpg", album / ".writing-3000.jpg");
    EXPECT_EQ(AlbumWriter::writeNewPicture(*photo, album.string(), 3000), (album / "3001.jpg").string());
    EXPECT_EQ(filesIn(album), (std::vector<std::string>{".writing-3000.jpg", "1000.jpg", "1001.jpg", "2000.jpg",
                                                        "3000.jpg", "3001.jpg"}));
    for (const char* name : {"1000.jpg", "3000.jpg"}) {
        std::ifstream earlier(album / name);
        std::string content;
        std::getline(earlier, content);
        EXPECT_EQ(content, "an earlier picture") << name;
    }
    // Decoding the file shows that a complete picture was written and not just a name reserved.
    engine::RefPtr<engine::Image> back = engine::Image::create();
    ASSERT_TRUE(back->initWithFile((album / "2000.jpg").string()));
    EXPECT_EQ(back->width(), 4);
    // New folders are not writable by others.
    const fs::path fresh = scratch / "fresh";
    // The folder does not exist yet, so the writer has to create it, and its permissions are the
    // writer's choice.
    AlbumWriter::writeNewPicture(*photo, fresh.string(), 1);
    EXPECT_EQ(fs::status(fresh).permissions() & fs::perms::others_write, fs::perms::none);
}

TEST_F(PlatformBridgeTest, AlbumPicturesAreNeverWritableByOthersWhateverTheMask)
{
    const fs::path album = scratch / "Velluto";
    // Takes the place of the hard link call and refuses as some file systems do, which forces the
    // writer onto its other way of claiming a name.
    auto noHardLinks = [](const char*, const char*) {
        errno = EPERM;
        return -1;
    };
    // With an empty mask nothing is removed from the mode a file is created with, so the 0644
    // expected below has to come from the writer. The mask belongs to the whole process and is put
    // back before the assertions, as a failing ASSERT leaves the test at once.
    const mode_t oldMask = umask(0);
    const std::string linked = AlbumWriter::writeNewPicture(*photo, album.string(), 1000);
    const std::string created = AlbumWriter::writeNewPicture(*photo, album.string(), 2000, noHardLinks);
    umask(oldMask);
    for (const std::string& picture : {linked, created}) {
        ASSERT_FALSE(picture.empty());
        EXPECT_EQ(fs::status(picture).permissions(), fs::perms(0644)) << picture;
    }
}

// Two game processes saving into one album at the same milliseconds: each name holds the picture of
// the process that got it.
TEST_F(PlatformBridgeTest, TwoProcessesSavingAtOnceEachGetTheirOwnPictures)
{
    // Both processes ask for the names 1000 to 1149, so they collide constantly and the loser has
    // to move on to a later number.
    constexpr int kSaves = 150;
    const fs::path album = scratch / "Velluto";
    fs::create_directories(album);
    std::vector<pid_t> writers;
    for (uint8_t red : {uint8_t(255), uint8_t(0)}) {
        pid_t pid = fork();
        ASSERT_GE(pid, 0);
        // The child leaves through _exit on purpose: returning would run the rest of the test and
        // the fixture's cleanup a second time, on the folder the parent still uses.
        if (pid == 0) {
            std::vector<uint8_t> pixels(8 * 8 * 4, 255);
            // One writer paints red 255 and blue 0, the other red 0 and blue 255. The red channel
            // then tells whose picture a file holds, and a threshold of 127 tolerates lossy
            // encoding.
            for (size_t i = 0; i < pixels.size(); i += 4)
                pixels[i] = red, pixels[i + 2] = uint8_t(255 - red);
            engine::RefPtr<engine::Image> mine = engine::Image::create();
            mine->initWithRGBA(8, 8, std::move(pixels));
            int wrong = 0;
            std::vector<std::string> written;
            // All pictures are written before the first is read back, so one that the other
            // process overwrote later is noticed as well.
            for (int save = 0; save < kSaves; ++save)
                written.push_back(AlbumWriter::writeNewPicture(*mine, album.string(), 1000 + save));
            for (const std::string& path : written) {
                engine::RefPtr<engine::Image> back = engine::Image::create();
                wrong += path.empty() || !back->initWithFile(path) || (back->data()[0] > 127) != (red > 127);
            }
            // An exit status carries only eight bits, so 256 mistakes would look like none. The
            // cap keeps a large count from wrapping round, should kSaves be raised.
            _exit(wrong > 250 ? 250 : wrong);
        }
        writers.push_back(pid);
    }
    for (pid_t pid : writers) {
        int status = 0;
        ASSERT_EQ(waitpid(pid, &status, 0), pid);
        EXPECT_TRUE(WIFEXITED(status));
        EXPECT_EQ(WEXITSTATUS(status), 0) << "pictures that were not the writer's own";
    }
    // Exactly 300 files: no picture was lost to the other process and no temporary file stayed
    // behind.
    EXPECT_EQ(filesIn(album).size(), size_t(2 * kSaves));
}

// FAT, exFAT and many network shares refuse hard links; the browser's file system says EMLINK.
TEST_F(PlatformBridgeTest, WithoutHardLinksTheNameIsCreatedExclusively)
{
    // Static, so that the lambda can read it without a capture and stays convertible to a plain
    // function pointer.
    static int refusal = 0;
    auto noHardLinks = [](const char*, const char*) {
        errno = refusal;
        return -1;
    };
    for (int error : {EPERM, EOPNOTSUPP, ENOSYS, EMLINK}) {
        SCOPED_TRACE(std::strerror(error));
        refusal = error;
        // Each error gets its own folder; in a shared one 1001.jpg would already be taken on the
        // second pass.
        const fs::path album = scratch / ("Velluto-" + std::to_string(error));
        fs::create_directories(album);
        std::ofstream(album / "1000.jpg") << "an earlier picture";
        EXPECT_EQ(AlbumWriter::writeNewPicture(*photo, album.string(), 1000, noHardLinks),
                  (album / "1001.jpg").string());
        // The full listing also shows that the temporary file is gone after the fallback.
        EXPECT_EQ(filesIn(album), (std::vector<std::string>{"1000.jpg", "1001.jpg"}));
        std::ifstream earlier(album / "1000.jpg");
        std::string content;
        std::getline(earlier, content);
        EXPECT_EQ(content, "an earlier picture");
        engine::RefPtr<engine::Image> back = engine::Image::create();
        ASSERT_TRUE(back->initWithFile((album / "1001.jpg").string()));
        EXPECT_EQ(back->width(), 4);
    }
    // Goes back to the folder of the first pass, which holds exactly 1000.jpg and 1001.jpg, so
    // anything left by the failed write would stand out.
    const fs::path album = scratch / ("Velluto-" + std::to_string(EPERM));

    // Any other refusal is a failure, reported and cleaned up.
    auto diskFull = [](const char*, const char*) {
        errno = ENOSPC;
        return -1;
    };
    engine::LogCapture log;
    // Only errors that mean links are unsupported lead to the fallback. A full disk gives an empty
    // path, even though 2000.jpg was free.
    EXPECT_EQ(AlbumWriter::writeNewPicture(*photo, album.string(), 2000, diskFull), "");
    EXPECT_TRUE(log.contains("No space left on device"));
    EXPECT_EQ(filesIn(album), (std::vector<std::string>{"1000.jpg", "1001.jpg"}));
}

// The child is sent to the privacy settings only when permission is what is missing.
TEST_F(PlatformBridgeTest, OnlyAFolderTheUserMayNotWriteInLacksPermission)
{
    const fs::path open = scratch / "open";
    const fs::path locked = scratch / "locked";
    fs::create_directories(open);
    fs::create_directories(locked);
    std::ofstream(scratch / "file") << "in the way";
    // The child may run as a user who does not own these folders, and it must be able to pass
    // through scratch to reach them; otherwise every path would look forbidden.
    fs::permissions(scratch, fs::perms::all);
    fs::permissions(open, fs::perms::all);
    // Readable and enterable, but writable by nobody, its owner included.
    fs::permissions(locked, fs::perms::owner_read | fs::perms::owner_exec | fs::perms::group_read |
                                fs::perms::group_exec | fs::perms::others_read | fs::perms::others_exec);
    // Root may write anywhere: the check runs as another user.
    const pid_t pid = fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
        // The group is changed first, because a process that has given up root may no longer
        // change it. Exit code 10 cannot be mistaken for a result, since the checks below add up
        // to 7 at most.
        if (::geteuid() == 0 && (::setgid(65534) != 0 || ::setuid(65534) != 0))
            _exit(10);
        // Each check has its own bit, so one number reports them all: 5 would mean that the first
        // and the third went wrong.
        int wrong = 0;
        wrong += AlbumWriter::lacksPermission((locked / "Velluto").string()) ? 0 : 1;
        // None of the last three folders exists yet, and the one above them is writable, so
        // nothing is lacking.
        wrong += AlbumWriter::lacksPermission((open / "not/yet/Velluto").string()) ? 2 : 0;
        // A file stands where a folder is needed. The write would fail, but no permission setting
        // could help.
        wrong += AlbumWriter::lacksPermission((scratch / "file" / "Velluto").string()) ? 4 : 0;
        _exit(wrong);
    }
    int status = 0;
    ASSERT_EQ(waitpid(pid, &status, 0), pid);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0) << "1: a locked folder, 2: a folder yet to make, 4: a file in the way";
}

TEST_F(PlatformBridgeTest, AFailedAlbumWriteIsReportedAsFailure)
{
    // The album folder's place is taken by a file, so nothing can be written there.
    std::ofstream(scratch / "Velluto") << "not a folder";
    std::vector<bool> results;
    engine::LogCapture log;
    saveAndWait(photo.get(), results, "Velluto");
    EXPECT_EQ(results, std::vector<bool>{false});
    // The album refresh is logged for pictures that were really saved, so a failed write must not
    // trigger it.
    EXPECT_FALSE(log.contains("refreshDCIM"));

    // Never given any pixels, so there is nothing to encode, although the folder itself could be
    // made.
    engine::RefPtr<engine::Image> empty = engine::Image::create();
    saveAndWait(empty.get(), results, "Other");
    EXPECT_EQ(results, (std::vector<bool>{false, false}));

    // A write the disk cannot finish (here: a file size limit) must not count as saved.
    std::vector<uint8_t> noise(64 * 64 * 4);
    // Varied bytes (0, 138, 25 and so on) compress badly. A picture of one colour might fit under
    // the 512 byte limit, and the write would then succeed.
    for (size_t i = 0; i < noise.size(); ++i)
        noise[i] = uint8_t(i * 7919 % 251);
    engine::RefPtr<engine::Image> large = engine::Image::create();
    ASSERT_TRUE(large->initWithRGBA(64, 64, std::move(noise)));
    rlimit limit{};
    getrlimit(RLIMIT_FSIZE, &limit);
    // Only the soft limit is lowered; with the hard limit untouched, the process is allowed to
    // raise it again afterwards.
    const rlimit small{512, limit.rlim_max};
    // Writing past the limit raises this signal, which ends the process by default. Ignored, it
    // leaves the write to fail with an error, and that is the case wanted here.
    const auto previousHandler = std::signal(SIGXFSZ, SIG_IGN);
    setrlimit(RLIMIT_FSIZE, &small);
    saveAndWait(large.get(), results, "Full");
    // Restored before anything is checked, because the limit covers every file the process writes,
    // not only the album's.
    setrlimit(RLIMIT_FSIZE, &limit);
    std::signal(SIGXFSZ, previousHandler);
    EXPECT_EQ(results, (std::vector<bool>{false, false, false}));
    // Neither a partial picture nor a temporary file may remain. The folder itself must exist, or
    // the listing would throw.
    EXPECT_EQ(filesIn(scratch / "Full"), std::vector<std::string>{});

    saveAndWait(photo.get(), results, "Camera");
    EXPECT_EQ(results.back(), true);
    EXPECT_EQ(filesIn(scratch / "Camera").size(), 1u);
    // The same log capture that had no such line after the first failure has it now, so the
    // earlier check was looking for the right words.
    EXPECT_TRUE(log.contains("refreshDCIM"));
}

// The photo is encoded beside the game; the album answers, and the picture appears, the same number of
// frames after the request on any machine, and not before.
TEST_F(PlatformBridgeTest, TheAlbumAnswersSixFramesLater)
{
    std::vector<bool> results;
    SystemFunction().saveToAlbum(
        photo.get(), [&](bool saved) { results.push_back(saved); }, "Velluto");
    // The checks come before the frame is run: pass 1 looks right after the request, pass 6 after
    // five frames. The sixth mainLoop then delivers both the answer and the picture.
    for (int frame = 1; frame <= 6; ++frame) {
        EXPECT_TRUE(results.empty()) << frame;
        // The folder may be there early as long as it is empty; the exists test comes first
        // because listing a folder that is missing throws.
        EXPECT_FALSE(fs::exists(scratch / "Velluto") && !filesIn(scratch / "Velluto").empty()) << frame;
        engine::Director::getInstance()->mainLoop(1.0f / 60.0f, false);
    }
    EXPECT_EQ(results, std::vector<bool>{true});
    EXPECT_EQ(filesIn(scratch / "Velluto").size(), 1u);
}

// The digits a gate's question asks for, read from its words.
std::vector<int> askedDigits(const GrownUpGateDialog& gate)
{
    // A word's position is its digit, so "seven" is found at index 7.
    const std::vector<std::string> words = {"zero", "one", "two",   "three", "four",
                                            "five", "six", "seven", "eight", "nine"};
    std::vector<int> digits;
    // Skips the five characters of " tap " and keeps the list after it: "three, one, seven"
    // becomes 3, 1, 7.
    std::string text = gate.content.substr(gate.content.find(" tap ") + 5);
    for (size_t start = 0; start < text.size();) {
        size_t end = text.find(", ", start);
        std::string word = text.substr(start, end == std::string::npos ? std::string::npos : end - start);
        // An unknown word gives 10, one past the table, which the range check in the gate test
        // reports.
        digits.push_back(int(std::find(words.begin(), words.end(), word) - words.begin()));
        start = end == std::string::npos ? text.size() : end + 2;
    }
    return digits;
}

TEST_F(PlatformBridgeTest, PagesAndMailLeaveOnlyAfterTheGrownUpsRightAnswer)
{
    SystemFunction bridge;
    // Looked up by name each time and not kept, because a gate leaves the scene once it is
    // answered or closed.
    auto openGate = [&] { return dynamic_cast<GrownUpGateDialog*>(scene->getChildByName("grown_up_gate")); };
    auto press = [&](GrownUpGateDialog* gate, int digit) {
        gate->clickBtn(dynamic_cast<engine::ui::Widget*>(gate->getNodeByName("btn_key_" + std::to_string(digit))));
    };

    // A wrong key (here the first) ends the question with nothing opened.
    bridge.showMoreGame();
    // Asked twice on purpose: after a single wrong key no gate may be left, so the second call
    // must not put another one on top.
    bridge.showMoreGame();
    GrownUpGateDialog* gate = openGate();
    ASSERT_TRUE(gate);
    const std::vector<int> asked = askedDigits(*gate);
    ASSERT_EQ(asked.size(), 3u);
    for (int digit : asked)
        EXPECT_TRUE(digit >= 1 && digit <= 9) << gate->content;
    // Always a different key from 1 to 9: an asked 3 becomes 4, an asked 9 becomes 1.
    press(gate, asked[0] % 9 + 1);
    frames(60);
    EXPECT_FALSE(openGate());
    EXPECT_TRUE(launcher->getRequests().empty());

    // Two right keys and the close button: nothing either.
    bridge.showPrivacyPage();
    gate = openGate();
    ASSERT_TRUE(gate);
    press(gate, askedDigits(*gate)[0]);
    // The question is read again after the first key, so its words must stay as they were while it
    // is being answered.
    press(gate, askedDigits(*gate)[1]);
    gate->clickBtn(dynamic_cast<engine::ui::Widget*>(gate->getNodeByName(MyDialog::closeName)));
    frames(60);
    EXPECT_FALSE(openGate());
    EXPECT_TRUE(launcher->getRequests().empty());

    // The right answer opens what was asked for, once.
    bridge.sendEmailAndFilePic("Velluto", "a cup", "/tmp/share.png");
    gate = openGate();
    ASSERT_TRUE(gate);
    // The digits are read once, before the first key is pressed, so the loop no longer needs the
    // gate's text when the last key closes it.
    for (int digit : askedDigits(*gate))
        press(gate, digit);
    frames(60);
    // A single request in total, so this also confirms that the two abandoned questions opened
    // nothing later on.
    ASSERT_EQ(launcher->getRequests().size(), 1u);
    EXPECT_EQ(launcher->getRequests()[0], Request::mail("Velluto", "a cup", "/tmp/share.png"));
}

// A link's script must not find the keys by their marks: a player's game has none.
TEST_F(PlatformBridgeTest, TheAnswerMarksAreThereOnlyWhileATestScriptPlays)
{
    SystemFunction bridge;
    for (bool shown : {false, true}) {
        // Set before the page is requested, because the gate is built inside that call and the
        // marks are looked up right after it.
        GrownUpGateDialog::showAnswerMarks(shown);
        bridge.showPrivacyPage();
        auto* gate = dynamic_cast<GrownUpGateDialog*>(scene->getChildByName("grown_up_gate"));
        ASSERT_TRUE(gate);
        for (int mark = 1; mark <= 3; ++mark)
            EXPECT_EQ(gate->getNodeByName("gate_answer_" + std::to_string(mark)) != nullptr, shown) << mark;
        // Without this the second pass could find the first gate, which was built without marks.
        gate->removeFromParent();
    }
    // The switch is static and would otherwise stay on for the tests that follow.
    GrownUpGateDialog::showAnswerMarks(false);
}

TEST_F(PlatformBridgeTest, OnlyWebAddressesAndTheShippedPagesReachTheLauncher)
{
    // A kiosk with a grown-up by it switches the question off.
    engine::Settings::getInstance()->setBoolForKey(GrownUpGate::kEnabledKey, false);
    SystemFunction bridge;
    // The question mark and semicolon have to arrive as part of the address, not be cut off or
    // interpreted.
    engine::Settings::getInstance()->setStringForKey(SystemFunction::kPrivacyAddressKey, "https://example.org/p?a=1;b");
    bridge.showPrivacyPage();
    bridge.showMoreGame();
    bridge.openUrl("--help");
    bridge.openUrl("file:///etc/passwd");
    // Quote, dollar sign, brackets and a space in the path must reach the launcher exactly as
    // given.
    bridge.sendEmailAndFilePic("Velluto", "it's $(sparkly)", "/tmp/share 1.png");
    // Five calls but three requests: the option-like text and the file address are dropped without
    // a trace. No address is set for the games page, so the shipped file is used.
    EXPECT_EQ(launcher->getRequests(),
              (std::vector<Request>{Request::webPage("https://example.org/p?a=1;b"),
                                    Request::file(SystemFunction::shippedPagePath(SystemFunction::kMoreGamesPage)),
                                    Request::mail("Velluto", "it's $(sparkly)", "/tmp/share 1.png")}));
}

TEST_F(PlatformBridgeTest, ThePagesAreTheShippedOnesUnlessTheSettingsGiveAWebAddress)
{
    engine::Settings* settings = engine::Settings::getInstance();
    settings->setBoolForKey(GrownUpGate::kEnabledKey, false);
    SystemFunction bridge;
    const std::string shippedPrivacy = SystemFunction::shippedPagePath(SystemFunction::kPrivacyPage);
    const std::string shippedMore = SystemFunction::shippedPagePath(SystemFunction::kMoreGamesPage);
    // A page that is not found gives an empty path, so the endings are checked first; otherwise
    // the comparisons below could match empty strings.
    ASSERT_TRUE(shippedPrivacy.ends_with("/pages/privacy.html")) << shippedPrivacy;
    ASSERT_TRUE(shippedMore.ends_with("/pages/more-games.html")) << shippedMore;

    // No address, then addresses that are no web addresses: the shipped page each time.
    bridge.showPrivacyPage();
    for (const char* address : {"file:///etc/passwd", "javascript:alert(1)", "--help", "../../etc/passwd"}) {
        settings->setStringForKey(SystemFunction::kPrivacyAddressKey, address);
        bridge.showPrivacyPage();
    }
    settings->setStringForKey(SystemFunction::kMoreGamesAddressKey, "http://example.org/more");
    bridge.showMoreGame();
    // One privacy page without an address, four with unusable ones and one games page make six.
    // Plain http counts as a web address too.
    ASSERT_EQ(launcher->getRequests().size(), 6u);
    for (size_t request = 0; request < 5; ++request)
        EXPECT_EQ(launcher->getRequests()[request], Request::file(shippedPrivacy)) << request;
    EXPECT_EQ(launcher->getRequests()[5], Request::webPage("http://example.org/more"));
}

TEST_F(PlatformBridgeTest, AShippedPageIsOnlyAFileOfTheGamesPagesFolder)
{
    // A resource root of our own in front, with a page, a link out of its pages folder and a file beside it.
    const fs::path root = scratch / "resources";
    fs::create_directories(root / "pages" / "sub");
    std::ofstream(root / "pages" / "own.html") << "<p>ours</p>";
    std::ofstream(root / "pages" / "sub" / "deeper.html") << "<p>deeper</p>";
    std::ofstream(root / "secret.html") << "<p>not a page</p>";
    // Lies inside the pages folder by name but leads out of it, so the name alone cannot decide;
    // the resolved target has to be looked at.
    fs::create_symlink(root / "secret.html", root / "pages" / "link.html");
    fs::create_symlink("/etc/passwd", root / "pages" / "passwd.html");
    engine::FileUtils* files = engine::FileUtils::getInstance();
    // The search paths are shared by the whole game. They are remembered here and put back at the
    // end, so later lookups do not go through this folder.
    const std::vector<std::string> searchPaths = files->getSearchPaths();
    files->addSearchPath(root.string(), true);

    // The answer is the path with links resolved, hence canonical on the expected side; the two
    // could differ if scratch itself were reached through a link.
    EXPECT_EQ(SystemFunction::shippedPagePath("own.html"), fs::canonical(root / "pages" / "own.html").string());
    // Nearly all of these point to something that exists, so the refusal comes from the rule and
    // not from a missing file. "sub" is a folder, and "sub/deeper.html" is a real page one level
    // too deep.
    for (const char* name : {"", ".", "..", "../secret.html", "sub/deeper.html", "/etc/passwd", "link.html",
                             "passwd.html", "missing.html", "..\\secret.html", "sub"})
        EXPECT_EQ(SystemFunction::shippedPagePath(name), "") << name;
    files->setSearchPaths(searchPaths);
}

TEST_F(PlatformBridgeTest, InterludeRunsItsCompletionStepAtOnceOnTheDesktop)
{
    AdvertisingBridge* ads = AdvertisingBridge::getInstance();
    int runs = 0;
    ads->setCompletionStep([&] {
        // The step unregisters itself before doing its work, so the second interlude finds nothing
        // to run and the count stays at 1.
        ads->clearCompletionStep();
        ++runs;
    });
    EXPECT_FALSE(ads->isFullScreenAdShowing());
    ads->showInterlude(scene);
    EXPECT_EQ(runs, 1);
    EXPECT_FALSE(ads->hasCompletionStep());
    ads->showInterlude(scene);
    EXPECT_EQ(runs, 1);
}

TEST_F(PlatformBridgeTest, StorageDirectoryIsTheHostsChoice)
{
    // The trailing slash is dropped, so callers can append "/" and a name without doubling it. The
    // fixture's TearDown resets the directory.
    engine::Application::setStorageDirectory("/some/pictures/");
    EXPECT_EQ(SystemFunction().getSDCardPath(), "/some/pictures");
}

} // namespace
