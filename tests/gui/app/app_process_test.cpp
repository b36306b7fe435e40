// Starts the real Lumvia program with a temporary data folder and checks what it leaves behind.

#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>
#include <thread>
#include <utility>
#include <vector>

#include <sys/mount.h>

#include "platform/base/app_paths.h"
#include "platform/base/utf16le.h"
#include "tests/support/child_process.h"
#include "tests/support/temp_dir.h"

using namespace std::chrono_literals;

namespace {

std::string LumviaProgram() { return (platform::ExeFolder() / "lumvia").string(); }

// As an installer would: the default branding files in the data folder's res folder.
void InstallBranding(const std::filesystem::path& dataHome) {
  std::error_code ec;
  std::filesystem::create_directories(dataHome / "Lumvia", ec);
  std::filesystem::copy(platform::ExeFolder() / "res", dataHome / "Lumvia" / "res",
                        std::filesystem::copy_options::recursive, ec);
  ASSERT_FALSE(ec) << ec.message();
}

std::wstring RunLogText(const std::filesystem::path& dataHome) {
  return platform::DecodeUtf16Le(ReadBytes(dataHome / "Lumvia" / "runlog.log"));
}

size_t Count(const std::wstring& text, const std::wstring& what) {
  size_t n = 0;
  for (size_t pos = 0; (pos = text.find(what, pos)) != std::wstring::npos; pos += what.size()) ++n;
  return n;
}

bool WaitFor(const std::function<bool()>& done, std::chrono::milliseconds timeout) {
  const auto deadline = std::chrono::steady_clock::now() + timeout;
  while (!done()) {
    if (std::chrono::steady_clock::now() > deadline) return false;
    std::this_thread::sleep_for(20ms);
  }
  return true;
}

// What config.ini holds after a session on a new data folder in which nothing was changed.
std::string FreshSessionSettings(const std::filesystem::path& dataHome) {
  const std::string record = (dataHome / "Lumvia" / "Record").string();
  return "[Display]\r\nBkColor=16777215\r\nBigIcon=0\r\nLegend=0\r\nHideControlPane=0\r\n"
         "[FileOptions]\r\nFileFormat=0\r\nTargetDir=" +
         record +
         "\r\nBaseName=\r\nFileSuffix=2\r\n"
         "[Reflectivity]\r\nNoUseWhiteBoard=0\r\n[System]\r\nNonlinearCorrection=0\r\n";
}

}  // namespace

// Started on a new data folder, as after a build: the program fills the folder's res folder from
// the program folder's defaults and shows its splash picture.
TEST(AppProcess, StartsAndEndsCleanlyOnSigterm) {
  TempDir home;
  ChildProcess lumvia(LumviaProgram(), {}, {"XDG_DATA_HOME=" + home.Path().string()});
  ASSERT_TRUE(lumvia.Started());
  ASSERT_TRUE(WaitFor([&] { return Count(RunLogText(home.Path()), L"started.") == 1; }, 20s))
      << "the program did not log its start";
  EXPECT_TRUE(std::filesystem::is_directory(home / "Lumvia" / "Record"));
  EXPECT_EQ(ReadBytes(home / "Lumvia" / "res" / "Lumvia_res.ini"),
            ReadBytes(platform::ExeFolder() / "res" / "Lumvia_res.ini"));
  EXPECT_TRUE(lumvia.Running());

  lumvia.Signal(SIGTERM);
  EXPECT_EQ(lumvia.Wait(20s), 0);
  const std::wstring log = RunLogText(home.Path());
  EXPECT_EQ(Count(log, L"Lumvia V2.0.6 started.\r\n"), 1u);
  EXPECT_EQ(Count(log, L"Lumvia exited.\r\n"), 1u);
  EXPECT_EQ(Count(log, L"Load start page bmp fail!"), 0u) << std::string(log.begin(), log.end());
  EXPECT_EQ(log.rfind(L"[", 0), 0u);
  EXPECT_FALSE(std::filesystem::exists(home / "Lumvia" / "workspace.ini"));  // wiped at exit
}

TEST(AppProcess, ASecondInstanceIsRefused) {
  TempDir home;
  InstallBranding(home.Path());
  const std::vector<std::string> env = {"XDG_DATA_HOME=" + home.Path().string()};
  ChildProcess first(LumviaProgram(), {}, env);
  ASSERT_TRUE(WaitFor([&] { return Count(RunLogText(home.Path()), L"started.") == 1; }, 20s));

  // The second instance shows its warning and waits; it never starts a main window.
  ChildProcess second(LumviaProgram(), {"--ignored-argument"}, env);
  std::this_thread::sleep_for(1500ms);
  EXPECT_TRUE(second.Running());
  EXPECT_TRUE(first.Running());
  second.Signal(SIGTERM);
  const auto secondExit = second.Wait(20s);
  ASSERT_TRUE(secondExit);
  EXPECT_NE(*secondExit, 0);
  EXPECT_TRUE(first.Running());
  EXPECT_EQ(Count(RunLogText(home.Path()), L"started."), 1u);

  first.Signal(SIGTERM);
  EXPECT_EQ(first.Wait(20s), 0);
}

TEST(AppProcess, LeavesEverySettingInConfigIniAtExit) {
  TempDir home;
  InstallBranding(home.Path());
  ChildProcess lumvia(LumviaProgram(), {}, {"XDG_DATA_HOME=" + home.Path().string()});
  ASSERT_TRUE(WaitFor([&] { return Count(RunLogText(home.Path()), L"started.") == 1; }, 20s));
  // Let the timers run: the first view opens and the connection indicator ticks.
  std::this_thread::sleep_for(2500ms);
  EXPECT_TRUE(lumvia.Running());
  lumvia.Signal(SIGTERM);
  EXPECT_EQ(lumvia.Wait(20s), 0);

  EXPECT_EQ(ReadBytes(home / "Lumvia" / "config.ini"), FreshSessionSettings(home.Path()));
  EXPECT_EQ(Count(RunLogText(home.Path()), L"Lumvia exited.\r\n"), 1u);
}

namespace {

// The first program of that name on the PATH, or empty.
std::string FindOnPath(const std::string& name) {
  const char* path = std::getenv("PATH");
  std::string_view rest = path ? path : "";
  while (!rest.empty()) {
    const size_t colon = rest.find(':');
    const std::filesystem::path candidate = std::filesystem::path(rest.substr(0, colon)) / name;
    if (::access(candidate.c_str(), X_OK) == 0) return candidate.string();
    rest = colon == std::string_view::npos ? std::string_view() : rest.substr(colon + 1);
  }
  return {};
}

std::string ReadText(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

}  // namespace

// A start and an end under a window manager, as on a desktop: GTK reports nothing about the
// windows' layout on standard error.
TEST(AppProcess, StartsUnderAWindowManagerWithoutGtkComplaints) {
  const std::string openbox = FindOnPath("openbox");
  ASSERT_FALSE(openbox.empty()) << "openbox is missing (scripts/install-deps.sh installs it)";
  TempDir home;
  InstallBranding(home.Path());
  const std::filesystem::path managerErrors = home / "openbox.stderr";
  ChildProcess manager(openbox, {}, {"XDG_CONFIG_HOME=" + home.Path().string()}, managerErrors.string());
  ASSERT_TRUE(manager.Started());
  // The manager takes the display over within a moment; one that cannot have ended by then.
  std::this_thread::sleep_for(1500ms);
  ASSERT_TRUE(manager.Running()) << ReadText(managerErrors);

  const std::filesystem::path errors = home / "lumvia.stderr";
  ChildProcess lumvia(LumviaProgram(), {}, {"XDG_DATA_HOME=" + home.Path().string()}, errors.string());
  ASSERT_TRUE(WaitFor([&] { return Count(RunLogText(home.Path()), L"started.") == 1; }, 20s));
  // The first view opens and the window is laid out at its maximised size.
  std::this_thread::sleep_for(2500ms);
  EXPECT_TRUE(lumvia.Running());
  lumvia.Signal(SIGTERM);
  EXPECT_EQ(lumvia.Wait(20s), 0);
  EXPECT_TRUE(manager.Running()) << "the window manager ran through the program's whole run";

  const std::string text = ReadText(errors);
  EXPECT_EQ(text.find("Gtk-CRITICAL"), std::string::npos) << text;
  EXPECT_EQ(text.find("Gtk-WARNING"), std::string::npos) << text;
}

namespace {

// A small file system of its own for the data folder (a tmpfs; mounting needs the right to).
class SmallFileSystem {
 public:
  explicit SmallFileSystem(const std::filesystem::path& at) : m_at(at) {
    std::filesystem::create_directories(at);
    m_mounted = ::mount("tmpfs", at.c_str(), "tmpfs", 0, "size=512k") == 0;
  }
  ~SmallFileSystem() {
    if (m_mounted) ::umount2(m_at.c_str(), MNT_DETACH);
  }
  SmallFileSystem(const SmallFileSystem&) = delete;
  SmallFileSystem& operator=(const SmallFileSystem&) = delete;

  bool Mounted() const { return m_mounted; }
  bool SetReadOnly(bool readOnly) const {
    const unsigned long flags = MS_REMOUNT | (readOnly ? MS_RDONLY : 0);
    return ::mount("tmpfs", m_at.c_str(), "tmpfs", flags, "size=512k") == 0;
  }
  // Fills every free byte with one file.
  void Fill() const {
    std::FILE* file = std::fopen((m_at / "filler").c_str(), "wb");
    ASSERT_NE(file, nullptr);
    const std::string block(4096, 'x');
    while (std::fwrite(block.data(), 1, block.size(), file) == block.size() && std::fflush(file) == 0) {
    }
    std::fclose(file);
  }
  void Empty() const { std::filesystem::remove(m_at / "filler"); }

 private:
  std::filesystem::path m_at;
  bool m_mounted = false;
};

}  // namespace

// A data folder that cannot take a byte: the program says so, with the folder and the reason, in
// its one start-up box, never that another copy runs; SIGTERM and SIGINT end it cleanly while
// that box is open.
TEST(AppProcess, ADataFolderThatCannotBeWrittenIsReportedAtStart) {
  struct Case {
    const char* name;
    bool readOnly;
    int signal;
    std::wstring reason;
  };
  const Case cases[] = {
      {"full disk, SIGTERM", false, SIGTERM, L"No space left on device"},
      {"read-only folder, SIGINT", true, SIGINT, L"Read-only file system"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TempDir home;
    SmallFileSystem disk(home / "data");
    if (!disk.Mounted()) GTEST_SKIP() << "no tmpfs can be mounted here";
    InstallBranding(home / "data");
    std::filesystem::create_directories(home / "data" / "Lumvia" / "Record");
    if (c.readOnly)
      ASSERT_TRUE(disk.SetReadOnly(true));
    else
      disk.Fill();

    ChildProcess lumvia(LumviaProgram(), {}, {"XDG_DATA_HOME=" + (home / "data").string()});
    ASSERT_TRUE(lumvia.Started());
    std::this_thread::sleep_for(3s);
    EXPECT_TRUE(lumvia.Running()) << "the program did not wait in its start-up box";

    // Room again, so the run log the program keeps in memory can be written at its end.
    if (c.readOnly)
      ASSERT_TRUE(disk.SetReadOnly(false));
    else
      disk.Empty();
    lumvia.Signal(c.signal);
    EXPECT_EQ(lumvia.Wait(20s), 0);

    const std::wstring log = RunLogText(home / "data");
    const std::wstring folder = (home / "data" / "Lumvia").wstring();
    EXPECT_EQ(Count(log, L"The data folder " + folder + L" cannot be written (" + c.reason + L")"), 1u) << log;
    EXPECT_EQ(Count(log, L"The single-instance lock cannot be created in " + folder + L" (" + c.reason + L")"), 1u);
    EXPECT_EQ(Count(log, L"already running"), 0u);
    EXPECT_EQ(Count(log, L"started."), 0u);  // the signal ended the start in its box
    EXPECT_EQ(Count(log, L"Lumvia exited.\r\n"), 1u);
  }
}

namespace {

std::string ModalProbeProgram() { return (platform::ExeFolder() / "lumvia_modal_probe").string(); }

}  // namespace

// SIGTERM or SIGINT while a modal dialog or wizard runs ends the program through its normal exit:
// the dialogs end as if cancelled, the frame closes after their loops have returned (the chooser
// and the sheet live on the stack of the code that runs them), "Lumvia exited." is the last line
// of the run log and the lock goes with the program.
TEST(AppProcess, ASignalDuringAModalDialogOrWizardEndsTheProgramNormally) {
  struct Case {
    const char* name;
    std::string argument;  // what the probe opens
    const char* shown;     // the class of the dialog open when the signal comes
    int signal;
  };
  std::vector<Case> cases = {
      {"New Measurement chooser", "chooser", "CCreateNewMeas", SIGTERM},
      {"Options", "options", "CViewOptions", SIGINT},
      {"concentration refused without an absorbance view", "1023", "MessageDialog", SIGTERM},
  };
  // Every kind's wizard sheet, opened from its chooser button.
  const std::pair<const char*, int> kinds[] = {
      {"absorbance", 1010},          {"transmissivity", 1013},     {"reflectivity", 1012},
      {"irradiance calibration", 1015}, {"Raman", 1021},          {"absolute irradiance", 1014},
      {"relative irradiance", 1017}, {"colour of reflectivity", 1018}, {"colour of absolute irradiance", 1019},
      {"colour of relative irradiance", 1020}, {"power", 1022},
  };
  int n = 0;
  for (const auto& [kind, button] : kinds)
    cases.push_back({kind, std::to_string(button), "CPropSheet", ++n % 2 ? SIGINT : SIGTERM});

  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TempDir home;
    InstallBranding(home.Path());
    ChildProcess lumvia(ModalProbeProgram(), {c.argument}, {"XDG_DATA_HOME=" + home.Path().string()});
    ASSERT_TRUE(lumvia.Started());
    const std::wstring open = L"Probe: ";
    const std::wstring shown(c.shown, c.shown + std::char_traits<char>::length(c.shown));
    ASSERT_TRUE(WaitFor(
        [&] {
          const std::wstring log = RunLogText(home.Path());
          const size_t line = log.rfind(open);
          return line != std::wstring::npos && log.find(shown, line) != std::wstring::npos;
        },
        30s))
        << "the dialog did not open:\n"
        << std::string(RunLogText(home.Path()).begin(), RunLogText(home.Path()).end());
    std::this_thread::sleep_for(300ms);
    ASSERT_TRUE(lumvia.Running());

    lumvia.Signal(c.signal);
    EXPECT_EQ(lumvia.Wait(20s), 0) << "ended by a signal or an abort";
    const std::wstring log = RunLogText(home.Path());
    EXPECT_EQ(Count(log, L"Lumvia exited.\r\n"), 1u) << std::string(log.begin(), log.end());
    EXPECT_EQ(log.size() >= 16 ? log.substr(log.size() - 16) : log, L"Lumvia exited.\r\n");
    EXPECT_TRUE(std::filesystem::exists(home / "Lumvia" / "config.ini")) << "the settings were saved";
    // The single-instance lock goes with the program: nothing but the program's files stays.
    for (const auto& entry : std::filesystem::directory_iterator(home / "Lumvia"))
      EXPECT_NE(entry.path().filename().string().find("TarnwellLumviaAPP"), 0u) << entry.path();
  }
}

// A save killed between writing its temporary file and putting it in place leaves that file;
// the next start removes it (and nothing else) and says so in the run log.
TEST(AppProcess, TemporaryFilesOfAnInterruptedSaveAreRemovedAtTheNextStart) {
  TempDir home;
  InstallBranding(home.Path());
  std::filesystem::create_directories(home / "Lumvia" / "Record");
  const auto stale = home / "Lumvia" / ".config.ini.tmp-Ab12Cd";
  const auto staleRecord = home / "Lumvia" / "Record" / ".BK.txt.tmp-xY9zQ1";
  const auto mine = home / "Lumvia" / "Record" / "notes.tmp-abcdef";
  for (const auto& file : {stale, staleRecord, mine}) std::ofstream(file) << "[Display]\r\nBkColor=";
  ChildProcess lumvia(LumviaProgram(), {}, {"XDG_DATA_HOME=" + home.Path().string()});
  ASSERT_TRUE(WaitFor([&] { return Count(RunLogText(home.Path()), L"started.") == 1; }, 20s));
  EXPECT_FALSE(std::filesystem::exists(stale));
  EXPECT_FALSE(std::filesystem::exists(staleRecord));
  EXPECT_TRUE(std::filesystem::exists(mine));
  const std::wstring log = RunLogText(home.Path());
  EXPECT_EQ(Count(log, L"Removed " + stale.wstring() + L", left by a save that was interrupted."), 1u);
  EXPECT_EQ(Count(log, L"Removed " + staleRecord.wstring() + L", left by a save that was interrupted."), 1u);
  lumvia.Signal(SIGTERM);
  EXPECT_EQ(lumvia.Wait(20s), 0);
}

namespace {

// How long the program may take to end after a signal: a logout does not wait much longer. A
// sanitizer build ends several times slower (about 1.8 s alone under ThreadSanitizer, where the
// release build takes 0.75 s), so it gets a bound of its own.
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
constexpr auto kEndAfterSignal = 6s;
#else
constexpr auto kEndAfterSignal = 2s;
#endif

struct SignalPair {
  int first;
  std::optional<int> second;  // none: one signal only
  std::chrono::milliseconds gap;
};

// Sends the signals (the second `gap` after the first) and tells whether the program then ended
// with status 0 within kEndAfterSignal of the first, with its settings saved and its run log
// ended.
void ExpectCleanEndAfter(ChildProcess& lumvia, const SignalPair& signals, const std::filesystem::path& dataHome) {
  // The settings of the session are written again at its end.
  std::filesystem::remove(dataHome / "Lumvia" / "config.ini");
  const auto signalled = std::chrono::steady_clock::now();
  lumvia.Signal(signals.first);
  if (signals.second) {
    std::this_thread::sleep_for(signals.gap);
    lumvia.Signal(*signals.second);
  }
  const std::optional<int> status = lumvia.Wait(kEndAfterSignal + 20s);
  const auto took = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - signalled);
  EXPECT_EQ(status, 0) << "ended by a signal or an abort, or not at all";
  EXPECT_LE(took, kEndAfterSignal);
  EXPECT_EQ(ReadBytes(dataHome / "Lumvia" / "config.ini"), FreshSessionSettings(dataHome));
  const std::wstring log = RunLogText(dataHome);
  EXPECT_EQ(Count(log, L"Lumvia exited.\r\n"), 1u) << std::string(log.begin(), log.end());
  EXPECT_EQ(log.size() >= 16 ? log.substr(log.size() - 16) : log, L"Lumvia exited.\r\n");
}

}  // namespace

// Ctrl+C pressed twice, or a logout's SIGTERM after one: the second signal, also while the first
// one's close runs, ends the program as cleanly as the first alone.
TEST(AppProcess, ASecondSignalEndsTheProgramAsCleanlyAsTheFirst) {
  const struct {
    const char* name;
    SignalPair signals;
  } kCases[] = {
      {"SIGTERM, SIGTERM at once", {SIGTERM, SIGTERM, 0ms}},
      {"SIGINT, SIGINT 150 ms apart", {SIGINT, SIGINT, 150ms}},
      {"SIGTERM, SIGINT 500 ms apart", {SIGTERM, SIGINT, 500ms}},
      {"SIGINT, SIGTERM 50 ms apart", {SIGINT, SIGTERM, 50ms}},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.name);
    TempDir home;
    InstallBranding(home.Path());
    ChildProcess lumvia(LumviaProgram(), {}, {"XDG_DATA_HOME=" + home.Path().string()});
    ASSERT_TRUE(WaitFor([&] { return Count(RunLogText(home.Path()), L"started.") == 1; }, 20s));
    ExpectCleanEndAfter(lumvia, c.signals, home.Path());
  }
}

// The note that the user manual could not be opened (its opener ended with status 3), alone or
// over Options or the New Measurement chooser, ends on a signal like any other box, and so does
// the program, also on two signals.
TEST(AppProcess, ASignalEndsTheProgramWhileTheManualsNoteIsOpen) {
  const struct {
    const char* name;
    const char* probe;  // what the probe opens
    SignalPair signals;
  } kCases[] = {
      {"the note, SIGTERM", "manual", {SIGTERM, std::nullopt, 0ms}},
      {"the note over Options, SIGINT", "options+manual", {SIGINT, std::nullopt, 0ms}},
      {"the note over the chooser, SIGTERM then SIGINT", "chooser+manual", {SIGTERM, SIGINT, 200ms}},
      {"the note, SIGINT then SIGTERM at once", "manual", {SIGINT, SIGTERM, 0ms}},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.name);
    TempDir home;
    InstallBranding(home.Path());
    std::filesystem::create_directory(home / "bin");
    WriteBytes(home / "bin" / "xdg-open", "#!/bin/sh\nexit 3\n");
    std::filesystem::permissions(home / "bin" / "xdg-open", std::filesystem::perms::owner_all);
    const char* path = std::getenv("PATH");
    ChildProcess lumvia(ModalProbeProgram(), {c.probe},
                        {"XDG_DATA_HOME=" + home.Path().string(),
                         "PATH=" + (home / "bin").string() + ":" + (path ? path : "")});
    ASSERT_TRUE(lumvia.Started());
    const std::wstring note = L"The user manual " + (platform::ExeFolder() / "Lumvia User Manual.html").wstring() +
                              L" could not be opened.";
    ASSERT_TRUE(WaitFor(
        [&] {
          const std::wstring log = RunLogText(home.Path());
          const size_t noted = log.find(note);
          return noted != std::wstring::npos && log.find(L"MessageDialog is open.", noted) != std::wstring::npos;
        },
        30s))
        << "the note did not open:\n"
        << std::string(RunLogText(home.Path()).begin(), RunLogText(home.Path()).end());
    ExpectCleanEndAfter(lumvia, c.signals, home.Path());
  }
}

// The data folder removed while the program runs: the next settings save makes it again with the
// single-instance lock in it, so a second start is still refused, and the exit removes the lock
// without a complaint.
TEST(AppProcess, TheSingleInstanceLockIsMadeAgainWithTheDataFolder) {
  TempDir home;
  InstallBranding(home.Path());
  const std::vector<std::string> env = {"XDG_DATA_HOME=" + home.Path().string()};
  const std::filesystem::path errors = home / "lumvia.stderr";
  ChildProcess lumvia(ModalProbeProgram(), {"none"}, env, errors.string());
  ASSERT_TRUE(WaitFor([&] { return Count(RunLogText(home.Path()), L"started.") == 1; }, 20s));
  const std::filesystem::path lock = home / "Lumvia" / "TarnwellLumviaAPP";
  ASSERT_TRUE(std::filesystem::exists(lock));

  std::filesystem::remove_all(home / "Lumvia");
  lumvia.Signal(SIGUSR1);
  ASSERT_TRUE(WaitFor([&] { return Count(RunLogText(home.Path()), L"Probe: the settings were saved.") == 1; }, 10s));
  EXPECT_TRUE(std::filesystem::exists(lock));

  // The second instance shows its warning and waits; it never starts a main window.
  ChildProcess second(LumviaProgram(), {}, env);
  std::this_thread::sleep_for(1500ms);
  EXPECT_TRUE(second.Running());
  EXPECT_EQ(Count(RunLogText(home.Path()), L"started."), 0u);  // the run log began anew with the folder
  second.Signal(SIGTERM);
  const std::optional<int> secondExit = second.Wait(20s);
  EXPECT_TRUE(secondExit && *secondExit != 0);

  lumvia.Signal(SIGTERM);
  EXPECT_EQ(lumvia.Wait(20s), 0);
  EXPECT_FALSE(std::filesystem::exists(lock));
  const std::string text = ReadText(errors);
  EXPECT_EQ(text.find("lock file"), std::string::npos) << text;
}
