// The folders and files of a drive in memory: names that share a start stay
// apart, and a path reaches the same entry however it is spelt.
#include "platform/memory_files.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace truv::test {
namespace {

// TRUV, TRUV2 and TRUV-CFG.DAT share their first letters on purpose. In ASCII "-" sorts before "/"
// and "2" after it, so in plain text order these names lie on both sides of the paths inside TRUV,
// where a search by prefix alone would catch them. TRUV2 is not added as a folder; putting a file
// in it is enough to make it one.
MemoryFiles SampleDrive() {
  MemoryFiles files;
  files.Put("/drive/TRUV/TRUV-CFG.DAT", "registry");
  files.Put("/drive/TRUV/CHARS.SET", "letters");
  files.Put("/drive/TRUV2/TRUV-CFG.DAT", "other registry");
  files.Put("/drive/TRUV-CFG.DAT", "at the top");
  files.AddFolder("/drive/TRUV/Sub");
  files.Put("/drive/TRUV/Sub/DEEP.DAT", "deep");
  return files;
}

TEST(MemoryFiles, EverySpellingOfAPathReachesTheSameEntry) {
  const MemoryFiles files = SampleDrive();
  for (const char* path : {"/drive/TRUV/TRUV-CFG.DAT", "/drive/./TRUV/TRUV-CFG.DAT",
                           "/drive//TRUV/TRUV-CFG.DAT", "/drive/TRUV/Sub/../TRUV-CFG.DAT"}) {
    const std::string* bytes = files.Find(path);
    ASSERT_NE(bytes, nullptr) << path;
    EXPECT_EQ(*bytes, "registry") << path;
  }
  // /drive has no folder Sub, yet "/drive/Sub/../TRUV" is found: the ".." is worked out on the
  // text of the path, without looking whether Sub exists. The root counts as a folder too.
  for (const char* folder : {"/drive/TRUV", "/drive/./TRUV", "/drive/Sub/../TRUV", "/drive", "/"})
    EXPECT_TRUE(files.IsFolder(folder)) << folder;
  EXPECT_FALSE(files.IsFolder("/drive/TRUV/CHARS.SET"));
  // Find answers for files alone, so a folder gives null just as a missing name does.
  EXPECT_EQ(files.Find("/drive/TRUV"), nullptr);
}

TEST(MemoryFiles, RemovingAFolderKeepsFoldersWhoseNamesStartTheSame) {
  MemoryFiles files = SampleDrive();
  files.Remove("/drive/TRUV");
  EXPECT_FALSE(files.IsFolder("/drive/TRUV"));
  EXPECT_FALSE(files.IsFolder("/drive/TRUV/Sub"));
  EXPECT_EQ(files.Find("/drive/TRUV/TRUV-CFG.DAT"), nullptr);
  EXPECT_EQ(files.Find("/drive/TRUV/Sub/DEEP.DAT"), nullptr);
  // The asserts come first because these neighbours are what a removal by bare prefix would take
  // along.
  ASSERT_NE(files.Find("/drive/TRUV2/TRUV-CFG.DAT"), nullptr);
  ASSERT_NE(files.Find("/drive/TRUV-CFG.DAT"), nullptr);
  EXPECT_TRUE(files.IsFolder("/drive/TRUV2"));
  // Remove takes a single file as well, and again TRUV2 must stay.
  files.Remove("/drive/TRUV-CFG.DAT");
  EXPECT_EQ(files.Find("/drive/TRUV-CFG.DAT"), nullptr);
  EXPECT_NE(files.Find("/drive/TRUV2/TRUV-CFG.DAT"), nullptr);
}

TEST(MemoryFiles, EmptyingAFolderKeepsTheFileKeptAndEverythingOutside) {
  MemoryFiles files = SampleDrive();
  // The address is kept to show below that the kept file's string stays where it is, so a pointer
  // obtained earlier remains usable across the emptying.
  const std::string* glyphs = files.Find("/drive/TRUV/CHARS.SET");
  files.EmptyFolder("/drive/TRUV", "/drive/TRUV/CHARS.SET");
  EXPECT_TRUE(files.IsFolder("/drive/TRUV"));
  EXPECT_EQ(files.Find("/drive/TRUV/CHARS.SET"), glyphs);
  EXPECT_EQ(*glyphs, "letters");
  EXPECT_EQ(files.Find("/drive/TRUV/TRUV-CFG.DAT"), nullptr);
  // Subfolders go along with their contents; only the emptied folder itself remains.
  EXPECT_FALSE(files.IsFolder("/drive/TRUV/Sub"));
  EXPECT_EQ(files.Find("/drive/TRUV/Sub/DEEP.DAT"), nullptr);
  EXPECT_NE(files.Find("/drive/TRUV2/TRUV-CFG.DAT"), nullptr);
  EXPECT_NE(files.Find("/drive/TRUV-CFG.DAT"), nullptr);
  files.EmptyFolder("/drive/TRUV", "");
  EXPECT_TRUE(files.IsFolder("/drive/TRUV"));
  EXPECT_EQ(files.Find("/drive/TRUV/CHARS.SET"), nullptr);
}

TEST(MemoryFiles, NamesMatchWithoutRegardToCaseInTheirOwnFolderOnly) {
  const MemoryFiles files = SampleDrive();
  struct Case {
    const char* folder;
    const char* name;
    const char* match;
  };
  // Match joins the folder as given with the spelling it finds, or with the name as given when
  // nothing fits. deep.dat lies in Sub, not in TRUV, so it comes back unchanged. In "/drive/truv"
  // the folder is in the wrong case, and since only the name is matched loosely, that is no match
  // either.
  const Case cases[] = {
      {"/drive", "truv", "/drive/TRUV"},
      {"/drive", "Truv2", "/drive/TRUV2"},
      {"/drive", "truv-cfg.dat", "/drive/TRUV-CFG.DAT"},
      {"/drive/TRUV", "chars.set", "/drive/TRUV/CHARS.SET"},
      {"/drive/TRUV", "SUB", "/drive/TRUV/Sub"},
      {"/drive/TRUV", "deep.dat", "/drive/TRUV/deep.dat"},
      {"/drive/truv", "CHARS.SET", "/drive/truv/CHARS.SET"},
      {"/drive", "MISSING.DAT", "/drive/MISSING.DAT"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(files.Match(c.folder, c.name), c.match) << c.folder << " " << c.name;
}

// Of several spellings of one name, a folder comes before a file, and the first
// in sorted order before the others, however the entries are kept.
TEST(MemoryFiles, OfSeveralSpellingsTheFirstInSortedOrderMatches) {
  MemoryFiles files;
  for (const char* name : {"/d/x.dat", "/d/X.dat", "/d/X.DAT", "/d/y.dat"})
    files.Put(name, "bytes");
  // Capitals sort before small letters in ASCII, so X.DAT comes before X.dat and x.dat. y.dat is
  // another name and plays no part.
  EXPECT_EQ(files.Match("/d", "x.DAT"), "/d/X.DAT");
  files.AddFolder("/d/x.Dat");
  files.AddFolder("/d/X.dAt");
  // X.DAT still sorts first of all, but it is a file. Of the two folders, X.dAt comes before
  // x.Dat.
  EXPECT_EQ(files.Match("/d", "x.DAT"), "/d/X.dAt");
}

TEST(MemoryFiles, ALookTellsFoldersFromFilesAndTheirSizes) {
  const MemoryFiles files = SampleDrive();
  const std::optional<struct stat> folder = files.Look("/drive/./TRUV");
  ASSERT_TRUE(folder);
  EXPECT_TRUE(S_ISDIR(folder->st_mode));
  const std::optional<struct stat> file = files.Look("/drive/TRUV/CHARS.SET");
  ASSERT_TRUE(file);
  EXPECT_TRUE(S_ISREG(file->st_mode));
  // The size is that of the stored text: "letters" has seven bytes.
  EXPECT_EQ(file->st_size, 7);
  // Case is ignored in Match and not here, so a caller resolves the name first and looks
  // afterwards.
  EXPECT_FALSE(files.Look("/drive/TRUV/chars.set")) << "a look matches the name as written";
  EXPECT_FALSE(files.Look("/drive/MISSING"));
}

}  // namespace
}  // namespace truv::test
