// The recent-projects list and the Save As name rule, without any window.
#include "persistence/store_records.h"

#include <gtest/gtest.h>

#include "persistence/project_names.h"
#include "persistence/settings_store.h"
#include "temp_config.h"

namespace wattora::testing {
namespace {

TEST(RecentProjectsTest, AddShiftsDownWritesAllFourAndDropsTheOldest) {
  TempFolder folder;
  SettingsStore store(folder.Path("SETUP.ini"));
  StoreRecords records(store);
  RecentProjects recent(records);
  recent.Load();
  for (const char* path : {"/p/a.KVE", "/p/b.KVE", "/p/c.KVE", "/p/d.KVE", "/p/e.KVE"})
    recent.Add(path);
  const std::array<std::string, 4> expected{"/p/e.KVE", "/p/d.KVE", "/p/c.KVE", "/p/b.KVE"};
  EXPECT_EQ(recent.Paths(), expected);

  SettingsStore reread(folder.Path("SETUP.ini"));
  StoreRecords other(reread);
  EXPECT_EQ(other.ReadRecentProjects(), expected);
  EXPECT_EQ(reread.ReadText("FHIS", "H1", ""), "/p/e.KVE");
}

TEST(RecentProjectsTest, DuplicatesAreEmptiedInMemoryOnlyAndStarredNamesAreNotListed) {
  TempFolder folder;
  SettingsStore store(folder.Path("SETUP.ini"));
  StoreRecords records(store);
  records.WriteRecentProjects({"/p/a.KVE", "*/p/b.KVE", "/p/a.KVE", "/p/c.KVE"});
  RecentProjects recent(records);
  recent.Load();
  recent.RemoveDuplicates();
  EXPECT_EQ(recent.Paths(), (std::array<std::string, 4>{"/p/a.KVE", "*/p/b.KVE", "", "/p/c.KVE"}));
  EXPECT_EQ(store.ReadText("FHIS", "H3", ""), "/p/a.KVE") << "the store is not rewritten";
  EXPECT_TRUE(recent.Listable(0));
  EXPECT_FALSE(recent.Listable(1));
  EXPECT_FALSE(recent.Listable(2));
  // The next addition writes the emptied slot.
  recent.Add("/p/d.KVE");
  EXPECT_EQ(store.ReadText("FHIS", "H4", ""), "");
}

TEST(StoreRecordsTest, FirstRunIsTakenOnceAndTheWelcomeFlagKept) {
  TempFolder folder;
  SettingsStore store(folder.Path("SETUP.ini"));
  StoreRecords records(store);
  EXPECT_TRUE(records.ShowWelcome());
  EXPECT_TRUE(records.TakeFirstRun());
  EXPECT_FALSE(records.TakeFirstRun());
  records.SetShowWelcome(false);
  EXPECT_FALSE(records.ShowWelcome());
}

TEST(SaveAsNameTest, TheExtensionRule) {
  struct Case {
    const char* chosen;
    const char* written;
    bool warns;
  } cases[] = {
      {"/p/plan", "/p/plan.KVE", false},
      {"/p/plan.KVE", "/p/plan.KVE", false},
      {"/p/plan.kve", "/p/plan.kve", false},  // the file the user chose, not a new one
      {"/p/plan.Kve", "/p/plan.Kve", false},
      {"/p/plan.txt", "/p/plan.KVE", true},
      {"/p/plan.", "/p/plan.KVE", true},  // an empty extension is still another one
      {"/p/plan.v2.doc", "/p/plan.v2.KVE", true},
      {"/p/.plan", "/p/.plan.KVE", false},    // a leading dot is a hidden name
      {"/p.d/plan", "/p.d/plan.KVE", false},  // a dot in a folder is no extension
      {"/p/projet été.txt", "/p/projet été.KVE", true},
  };
  for (const Case& c : cases) {
    const SaveAsName name = SaveAsNameFor(c.chosen);
    EXPECT_EQ(name.path, c.written) << c.chosen;
    EXPECT_EQ(name.warnExtension, c.warns) << c.chosen;
  }
}

}  // namespace
}  // namespace wattora::testing
