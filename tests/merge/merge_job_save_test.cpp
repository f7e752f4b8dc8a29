// The save step of a merge job against what the destination folder really
// holds: files that are not regular, links, read-only files, a full disk,
// backups named like the inputs and what killed instances left behind.
#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <optional>
#include <utility>

#include "merge_job_fixture.h"
#include "platform/files.h"
#include "support/file_size_limit.h"

#ifndef _WIN32
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/wait.h>
#include <unistd.h>
#endif

namespace plandock::test {
namespace {

namespace fs = std::filesystem;
using Save = MergeJobTest;

#ifndef _WIN32

std::string Contents(const fs::path& p) { return FileContents(p); }

// Opens in binary mode and truncates, so each call replaces the whole file. The unnamed stream is
// destroyed, and so flushed and closed, at the end of the statement, so the bytes are written out
// when Put returns.
void Put(const fs::path& p, const std::string& bytes) {
  std::ofstream(p, std::ios::binary) << bytes;
}

// Names in `folder` that a save may have left behind.
std::vector<std::string> TempFilesIn(const fs::path& folder) {
  std::vector<std::string> names;
  for (const auto& e : fs::directory_iterator(folder)) {
    const std::string name = e.path().filename().string();
    // rfind at position 0 can match only at the start, so this keeps names that begin with
    // ".plandock." and ignores the drawings and any other file.
    if (name.rfind(".plandock.", 0) == 0) names.push_back(name);
  }
  return names;
}

// Start of the status and message box text of a failed save. The tests append the destination
// path, ": " and the reason.
const std::u16string kFailed = u"合体図面の保存に失敗しました";

// A process id that no process has any more.
long DeadPid() {
  // The child exits at once and waitpid reaps it, so its id belongs to no live process or zombie
  // unless the system hands it out again.
  const pid_t child = fork();
  if (child == 0) _exit(0);
  int status = 0;
  waitpid(child, &status, 0);
  return static_cast<long>(child);
}

TEST_F(Save, DestinationsThatAreNoRegularFileAreRefusedAndLinksWrittenThrough) {
  const std::u16string base = WriteDrawing("base.jww", 3);
  const std::string old_drawing = Contents(fs::path(WriteDrawing("old.jww", 1)));
  struct Row {
    const char* name;
    std::function<bool(const fs::path& out)> make;  // false: not possible here
    const char* reason;                             // empty: the save succeeds
    bool backed_up = false;
  };
  // Each row builds one kind of destination at out.jww. reason is the text expected after the path
  // in the failure status, and backed_up says whether out.BAK must appear holding the earlier
  // drawing.
  const Row rows[] = {
      {"character device",
       [](const fs::path& out) {
         // mknod fails without the needed privilege, and the loop then skips the row.
         return mknod(out.c_str(), S_IFCHR | 0666, makedev(1, 3)) == 0;  // a null device
       },
       "not a regular file"},
      {"FIFO", [](const fs::path& out) { return mkfifo(out.c_str(), 0666) == 0; },
       "not a regular file"},
      {"folder", [](const fs::path& out) { return fs::create_directory(out); },
       "not a regular file"},
      {"read-only file",
       [&](const fs::path& out) {
         Put(out, old_drawing);
         // Only read bits are left, so the save must refuse the file and keep the old drawing in
         // it.
         fs::permissions(out, fs::perms::owner_read | fs::perms::group_read);
         return true;
       },
       "read-only file"},
      {"symbolic link",
       [&](const fs::path& out) {
         // The link target is relative, so it resolves inside the row's folder. The save has to
         // write through to real.jww, keep out.jww a link, and back up the earlier contents of
         // real.jww.
         Put(out.parent_path() / "real.jww", old_drawing);
         fs::create_symlink("real.jww", out);
         return true;
       },
       "", true},
      {"link to a file not yet there",
       [](const fs::path& out) {
         // A dangling link: the save creates real.jww through it, and with no earlier drawing
         // there is nothing to back up.
         fs::create_symlink("real.jww", out);
         return true;
       },
       ""},
  };
  int folder = 0;
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    // Every row gets its own numbered folder, so leftovers or backups of one row cannot pass or
    // spoil the checks of another.
    const fs::path dir = dir_.path() / std::to_string(folder++);
    fs::create_directory(dir);
    const fs::path out = dir / "out.jww";
    if (!row.make(out)) {
      std::printf("skipped row '%s': cannot be made here (needs root)\n", row.name);
      continue;
    }
    // symlink_status does not follow links, so for the link rows this records a symlink, and the
    // check below proves the link was not replaced by a regular file.
    const fs::file_type type_before = fs::symlink_status(out).type();
    FakeJobHost host;
    std::vector<MergeEntry> entries;
    const MergeJobResult result = RunMergeJob(Settings(base, out.u16string()), entries, host);

    EXPECT_EQ(fs::symlink_status(out).type(), type_before) << "the destination itself stays";
    EXPECT_TRUE(TempFilesIn(dir).empty());
    // An empty reason marks a row whose save must succeed; any other reason is an expected
    // refusal.
    if (*row.reason != '\0') {
      EXPECT_EQ(result, MergeJobResult::kSaveFailed);
      EXPECT_EQ(host.LastStatus(),
                kFailed + out.u16string() + u": " + fs::path(row.reason).u16string());
      EXPECT_FALSE(fs::exists(dir / "out.BAK")) << "nothing backed up";
      EXPECT_EQ(host.CountStatusesStartingWith(u"直前の合体図面をバックアップ中です"), 0);
      // Only the read-only row leaves a regular file to read, so devices, FIFOs and folders are
      // never opened.
      if (fs::is_regular_file(out)) {
        EXPECT_EQ(Contents(out), old_drawing);
      }
      continue;
    }
    EXPECT_EQ(result, MergeJobResult::kCompleted);
    TJwwData written;
    // The drawing lands at the link's target, so it is read from real.jww. With a 3-line base and
    // no entries it holds 3 lines.
    ReadBack((dir / "real.jww").u16string(), written);
    EXPECT_EQ(written.EntLineN(), 3);
    EXPECT_EQ(fs::exists(dir / "out.BAK"), row.backed_up);
    if (row.backed_up) {
      EXPECT_EQ(Contents(dir / "out.BAK"), old_drawing);
    }
  }
}

TEST_F(Save, BackupSkipsADrawingOfTheJobHoweverItIsSpelled) {
  const struct {
    const char* name;
    const char* base;   // relative to the test folder
    const char* entry;  // a merged drawing, or empty
  } rows[] = {
      {"base with ./", "./bk/dest.BAK", ""},
      {"base through ..", "bk/../bk//dest.BAK", ""},
      {"base through a symbolic link", "alias.jww", ""},
      {"base through a hard link", "hard.jww", ""},
      {"merged drawing through a symbolic link", "base.jww", "alias.jww"},
  };
  fs::create_directory(dir_.path() / "bk");
  WriteDrawing("base.jww", 2);
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    // Rewritten each row. dest.BAK (4 lines) is the file that the row's base or merged drawing
    // reaches, and dest.jww (7 lines) is the previous destination that a backup would otherwise
    // copy over it.
    const std::u16string backup = WriteDrawing("bk/dest.BAK", 4);
    const std::string original = Contents(fs::path(backup));
    const std::u16string destination = WriteDrawing("bk/dest.jww", 7);
    // The links are rebuilt each row. remove returns false for a missing link, so the first pass
    // needs no special case.
    fs::remove(dir_.path() / "alias.jww");
    fs::remove(dir_.path() / "hard.jww");
    // The relative target resolves against the test folder, where the link lives, so alias.jww and
    // hard.jww both reach bk/dest.BAK.
    fs::create_symlink("bk/dest.BAK", dir_.path() / "alias.jww");
    fs::create_hard_link(dir_.path() / "bk" / "dest.BAK", dir_.path() / "hard.jww");
    const fs::path cwd = fs::current_path();
    // The rows' paths are relative, so the job runs with the test folder as its working directory,
    // and the old one is restored before any expectation.
    fs::current_path(dir_.path());
    FakeJobHost host;
    std::vector<MergeEntry> entries;
    if (*row.entry != '\0') entries.push_back(Entry(fs::path(row.entry).u16string()));
    const MergeJobResult result =
        RunMergeJob(Settings(fs::path(row.base).u16string(), u"bk/dest.jww"), entries, host);
    fs::current_path(cwd);

    EXPECT_EQ(result, MergeJobResult::kCompleted);
    // The backup file is an input of the job, so the save must leave its bytes untouched.
    EXPECT_EQ(Contents(fs::path(backup)), original) << "the drawing is still there";
    TJwwData written;
    ReadBack(destination, written);
    // For the base rows, dest.BAK alone gives 4 lines. For the merged row, base.jww's 2 lines plus
    // dest.BAK's 4 lines through the link give 6.
    EXPECT_EQ(written.EntLineN(), *row.entry != '\0' ? 2 + 4 : 4);
  }
}

// A folder that holds only a few kilobytes: a small tmpfs where this process
// may mount one, else a limit on the size of any file this process writes.
class SmallDisk {
 public:
  // Tries a 64 KiB tmpfs first. When the mount fails, a 32 KiB limit on file size takes its place.
  explicit SmallDisk(const fs::path& dir) : dir_(dir) {
    fs::create_directory(dir);
    mounted_ = mount("tmpfs", dir.c_str(), "tmpfs", 0, "size=64k") == 0;
    if (!mounted_) limit_.emplace(32 * 1024);
  }
  ~SmallDisk() {
    // MNT_DETACH detaches the mount even if something still holds it.
    if (mounted_) umount2(dir_.c_str(), MNT_DETACH);
  }
  // False when neither the mount nor the size limit took effect, and the test then skips.
  bool ready() const { return mounted_ || (limit_ && limit_->set()); }
  // What the system says when the disk is full.
  std::u16string reason() const {
    // A full tmpfs fails writes with ENOSPC, and the size limit fails them with EFBIG.
    // generic_category gives the system's message for that code.
    return fs::path(std::generic_category().message(mounted_ ? ENOSPC : EFBIG)).u16string();
  }

 private:
  fs::path dir_;
  bool mounted_ = false;
  std::optional<FileSizeLimit> limit_;
};

TEST_F(Save, AFullDiskKeepsTheDestinationAndThePreviousBackup) {
  const std::u16string base = WriteDrawing("base.jww", 4000);  // far more than the disk holds
  const std::string old_destination = Contents(fs::path(WriteDrawing("old.jww", 1)));
  const fs::path disk_dir = dir_.path() / "disk";
  SmallDisk disk(disk_dir);
  if (!disk.ready()) GTEST_SKIP() << "neither a tmpfs nor a file size limit can be set here";
  Put(disk_dir / "dest.jww", old_destination);
  Put(disk_dir / "dest.BAK", "the backup before");
  const fs::path destination = disk_dir / "dest.jww";

  std::vector<MergeEntry> entries;
  // Run uses the fixture's host_, whose statuses and message boxes are read below.
  EXPECT_EQ(Run(Settings(base, destination.u16string()), entries), MergeJobResult::kSaveFailed);

  // Neither the destination nor the earlier backup may change, and the partly written temporary
  // file must be gone.
  EXPECT_EQ(Contents(destination), old_destination);
  EXPECT_EQ(Contents(disk_dir / "dest.BAK"), "the backup before");
  EXPECT_TRUE(TempFilesIn(disk_dir).empty());
  const std::u16string text = kFailed + destination.u16string() + u": " + disk.reason();
  EXPECT_EQ(host_.LastStatus(), text);
  // The failure is shown in exactly one message box, with the same text as the last status.
  ASSERT_EQ(host_.boxes.size(), 1u);
  EXPECT_EQ(host_.boxes[0].text, text);
}

TEST_F(Save, RemovesTheTemporaryFilesOfInstancesThatAreGone) {
  const std::u16string base = WriteDrawing("base.jww", 2);
  // Named with a free pid, so the save must treat its instance as gone and delete the file.
  const std::string dead = ".plandock." + std::to_string(DeadPid()) + ".0.0badf00d.tmp";
  // Each of these must survive: pid 1 is alive, "x" is not a pid, and notes.tmp lacks the prefix.
  const std::vector<std::string> kept = {
      ".plandock.1.0.00000000.tmp",  // process 1 always runs
      ".plandock.x.tmp",
      "notes.tmp",
  };
  Put(dir_.path() / dead, "left by a killed save");
  for (const std::string& name : kept) Put(dir_.path() / name, "keep");
  std::vector<MergeEntry> entries;
  ASSERT_EQ(Run(Settings(base, PathOf("out.jww")), entries), MergeJobResult::kCompleted);
  EXPECT_FALSE(fs::exists(dir_.path() / dead));
  for (const std::string& name : kept) EXPECT_TRUE(fs::exists(dir_.path() / name)) << name;
}

TEST(Documents, RemoveThePrivateFoldersOfInstancesThatAreGone) {
  ScopedTempDir temp;
  // Saved so TMPDIR can be restored. The value is copied because setenv may invalidate the pointer
  // that getenv returned.
  const char* saved = std::getenv("TMPDIR");
  const std::string saved_value = saved != nullptr ? saved : "";
  // Points the temporary directory here, so CreateDocuments makes its private folder and cleans up
  // inside temp.
  setenv("TMPDIR", temp.path().c_str(), 1);
  // A folder of a dead pid, one of pid 1 and one whose name holds no pid. Only the first may be
  // removed.
  const fs::path stale = temp.path() / ("plandock-" + std::to_string(DeadPid()) + "-Ab12Cd");
  const fs::path live = temp.path() / "plandock-1-Xy34Zw";
  const fs::path other = temp.path() / "plandock-notes";
  for (const fs::path& p : {stale, live, other}) fs::create_directories(p / "TEMP");
  // A file inside makes the stale folder non-empty, so its removal has to be recursive.
  Put(stale / "TEMP" / "image.bmp", "image");
  {
    // The inner block ends the documents' lifetime before TMPDIR is restored and the folders are
    // checked.
    const auto docs = CreateDocuments();
    // image_root lies two levels below the temporary directory, which shows that TMPDIR was used.
    EXPECT_EQ(fs::path(docs->image_root).parent_path().parent_path(), temp.path());
  }
  if (saved != nullptr) {
    setenv("TMPDIR", saved_value.c_str(), 1);
  } else {
    unsetenv("TMPDIR");
  }
  EXPECT_FALSE(fs::exists(stale));
  EXPECT_TRUE(fs::exists(live));
  EXPECT_TRUE(fs::exists(other));
}

#else

TEST_F(Save, DestinationKindsBackupsAndLeftoversArePosixOnly) {
  GTEST_SKIP() << "these save tests make device nodes, FIFOs, links, mounts and signals, "
                  "which only POSIX has";
}

#endif  // !_WIN32

// Deletes the new drawing's temporary file when the backup begins, so that
// putting the new drawing in place fails after the backup copy was made.
class CommitFailsHost : public FakeJobHost {
 public:
  explicit CommitFailsHost(fs::path folder) : folder_(std::move(folder)) {}
  // Records the status as the base host does. Only on the backup status does it then delete every
  // .plandock. file in the folder, taking away the temporary file that the commit needs.
  void ShowStatus(const std::u16string& text) override {
    FakeJobHost::ShowStatus(text);
    if (text != u"直前の合体図面をバックアップ中です") return;
    for (const auto& e : fs::directory_iterator(folder_)) {
      if (e.path().filename().string().rfind(".plandock.", 0) == 0) fs::remove(e.path());
    }
  }

 private:
  fs::path folder_;
};

TEST_F(Save, AFailedCommitKeepsTheDestinationAndThePreviousBackup) {
  const std::u16string base = WriteDrawing("base.jww", 3);
  fs::create_directory(dir_.path() / "out");
  const fs::path destination = dir_.path() / "out" / "dest.jww";
  const fs::path backup = dir_.path() / "out" / "dest.BAK";
  // Distinct contents for the destination and the backup show whether either one was overwritten
  // or swapped.
  std::ofstream(destination, std::ios::binary) << "the destination before";
  std::ofstream(backup, std::ios::binary) << "the backup before";

  CommitFailsHost host(dir_.path() / "out");
  std::vector<MergeEntry> entries;
  EXPECT_EQ(RunMergeJob(Settings(base, destination.u16string()), entries, host),
            MergeJobResult::kSaveFailed);

  EXPECT_EQ(FileContents(destination), "the destination before");
  EXPECT_EQ(FileContents(backup), "the backup before");
  std::vector<std::string> left;
  for (const auto& e : fs::directory_iterator(dir_.path() / "out")) {
    left.push_back(e.path().filename().string());
  }
  // directory_iterator order is unspecified, so the names are sorted before they are compared.
  std::sort(left.begin(), left.end());
  EXPECT_EQ(left, (std::vector<std::string>{"dest.BAK", "dest.jww"})) << "no temporary file left";
  ASSERT_EQ(host.boxes.size(), 1u);
  // Only the prefix is checked, since the reason after ": " comes from the system.
  EXPECT_EQ(host.boxes[0].text.rfind(
                u"合体図面の保存に失敗しました" + destination.u16string() + u": ", 0),
            0u);
}

}  // namespace
}  // namespace plandock::test
