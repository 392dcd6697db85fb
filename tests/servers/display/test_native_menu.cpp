#include "servers/display/native_menu.h"

#include "scene/resources/texture.h"
#include "tests/core/error_capture.h"
#include "tests/servers/display/display_test_common.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <vector>

namespace {

const char *NO_MENUS = "Global menus are not supported on this platform.";

// Menus kept in memory; the main menu is the only system menu.
class FakeNativeMenu : public NativeMenu {
	GDCLASS(FakeNativeMenu, NativeMenu)

public:
	struct Item {
		String text;
		RID submenu;
		Variant tag;
	};
	std::map<uint64_t, std::vector<Item>> menus;
	uint64_t next_id = 100;
	int freed = 0;
	static constexpr uint64_t MAIN_ID = 1;

	FakeNativeMenu() { menus[MAIN_ID]; }

	bool has_system_menu(SystemMenus p_menu_id) const override { return p_menu_id == MAIN_MENU_ID; }
	RID get_system_menu(SystemMenus p_menu_id) const override { return p_menu_id == MAIN_MENU_ID ? RID::from_uint64(MAIN_ID) : RID(); }
	bool is_system_menu(const RID &p_rid) const override { return p_rid.get_id() == MAIN_ID; }
	RID create_menu() override {
		const uint64_t id = next_id++;
		menus[id];
		return RID::from_uint64(id);
	}
	bool has_menu(const RID &p_rid) const override { return menus.count(p_rid.get_id()) > 0; }
	void free_menu(const RID &p_rid) override {
		menus.erase(p_rid.get_id());
		freed++;
	}
	int add_item(const RID &p_rid, const String &p_label, const Callable &p_callback, const Callable &p_key_callback, const Variant &p_tag, Key p_accelerator, int p_index) override {
		std::vector<Item> &items = menus.at(p_rid.get_id());
		items.push_back({ p_label, RID(), p_tag });
		return int(items.size()) - 1;
	}
	int add_submenu_item(const RID &p_rid, const String &p_label, const RID &p_submenu_rid, const Variant &p_tag, int p_index) override {
		std::vector<Item> &items = menus.at(p_rid.get_id());
		items.push_back({ p_label, p_submenu_rid, p_tag });
		return int(items.size()) - 1;
	}
	int get_item_count(const RID &p_rid) const override {
		auto it = menus.find(p_rid.get_id());
		return it == menus.end() ? 0 : int(it->second.size());
	}
	String get_item_text(const RID &p_rid, int p_idx) const override { return menus.at(p_rid.get_id()).at(p_idx).text; }
	RID get_item_submenu(const RID &p_rid, int p_idx) const override { return menus.at(p_rid.get_id()).at(p_idx).submenu; }
	void clear(const RID &p_rid) override { menus.at(p_rid.get_id()).clear(); }
};

class NativeMenuTest : public ::testing::Test {
protected:
	void SetUp() override {
		register_display_classes();
	}
};

} // namespace

TEST_F(NativeMenuTest, BaseClassWarnsAndAnswersNeutrally) {
	NativeMenu *menu = memnew(NativeMenu);
	const RID rid = RID::from_uint64(5);
	struct Case {
		const char *operation;
		std::function<void(NativeMenu *)> call;
	};
	const Case cases[] = {
		{ "get_system_menu", [](NativeMenu *m) { EXPECT_FALSE(m->get_system_menu(NativeMenu::MAIN_MENU_ID).is_valid()); } },
		{ "get_system_menu_text", [](NativeMenu *m) { EXPECT_EQ(m->get_system_menu_text(NativeMenu::MAIN_MENU_ID), ""); } },
		{ "create_menu", [](NativeMenu *m) { EXPECT_FALSE(m->create_menu().is_valid()); } },
		{ "has_menu", [&](NativeMenu *m) { EXPECT_FALSE(m->has_menu(rid)); } },
		{ "get_size", [&](NativeMenu *m) { EXPECT_EQ(m->get_size(rid), Size2()); } },
		{ "get_minimum_width", [&](NativeMenu *m) { EXPECT_EQ(m->get_minimum_width(rid), 0.0f); } },
		{ "add_item", [&](NativeMenu *m) { EXPECT_EQ(m->add_item(rid, "a"), -1); } },
		{ "add_icon_radio_check_item", [&](NativeMenu *m) { EXPECT_EQ(m->add_icon_radio_check_item(rid, Ref<Texture2D>(), "a"), -1); } },
		{ "add_multistate_item", [&](NativeMenu *m) { EXPECT_EQ(m->add_multistate_item(rid, "a", 3, 1), -1); } },
		{ "add_separator", [&](NativeMenu *m) { EXPECT_EQ(m->add_separator(rid), -1); } },
		{ "find_item_index_with_text", [&](NativeMenu *m) { EXPECT_EQ(m->find_item_index_with_text(rid, "a"), -1); } },
		{ "get_item_tag", [&](NativeMenu *m) { EXPECT_EQ(m->get_item_tag(rid, 0), Variant()); } },
		{ "get_item_accelerator", [&](NativeMenu *m) { EXPECT_EQ(m->get_item_accelerator(rid, 0), Key::NONE); } },
		{ "get_item_state", [&](NativeMenu *m) { EXPECT_EQ(m->get_item_state(rid, 0), -1); } },
		{ "get_item_max_states", [&](NativeMenu *m) { EXPECT_EQ(m->get_item_max_states(rid, 0), -1); } },
		{ "get_item_indentation_level", [&](NativeMenu *m) { EXPECT_EQ(m->get_item_indentation_level(rid, 0), 0); } },
		{ "get_item_count", [&](NativeMenu *m) { EXPECT_EQ(m->get_item_count(rid), 0); } },
		{ "is_system_menu", [&](NativeMenu *m) { EXPECT_FALSE(m->is_system_menu(rid)); } },
		{ "set_item_text", [&](NativeMenu *m) { m->set_item_text(rid, 0, "t"); } },
		{ "clear", [&](NativeMenu *m) { m->clear(rid); } },
		// The search stops at the first unknown menu.
		{ "has_menu", [&](NativeMenu *m) { EXPECT_EQ(m->find_item_index_with_submenu(rid, rid), -1); } },
	};
	QuietErrors quiet;
	for (const Case &c : cases) {
		SCOPED_TRACE(c.operation);
		ErrorCapture capture;
		c.call(menu);
		ASSERT_EQ(capture.count(), 1u);
		EXPECT_EQ(capture.last().error, NO_MENUS);
		EXPECT_EQ(capture.last().type, ERR_HANDLER_WARNING);
		EXPECT_NE(capture.last().function.find(c.operation), std::string::npos) << capture.last().function;
	}
	ErrorCapture capture;
	EXPECT_FALSE(menu->has_feature(NativeMenu::FEATURE_POPUP_MENU));
	EXPECT_FALSE(menu->has_system_menu(NativeMenu::DOCK_MENU_ID));
	EXPECT_TRUE(capture.empty());
	memdelete(menu);
}

TEST_F(NativeMenuTest, SystemMenuNames) {
	NativeMenu menu;
	const char *names[] = { "Invalid", "Main menu", "Application menu", "Window menu", "Help menu", "Dock menu", "Invalid" };
	for (int i = 0; i <= 6; i++) {
		EXPECT_EQ(menu.get_system_menu_name(NativeMenu::SystemMenus(i)), names[i]);
	}
	EXPECT_EQ(menu.get_system_menu_name(NativeMenu::SystemMenus(-3)), "Invalid");
}

TEST_F(NativeMenuTest, SingletonFollowsTheNewestMenu) {
	NativeMenu *a = memnew(NativeMenu);
	EXPECT_EQ(NativeMenu::get_singleton(), a);
	NativeMenu *b = memnew(NativeMenu);
	EXPECT_EQ(NativeMenu::get_singleton(), b);
	memdelete(a);
	EXPECT_EQ(NativeMenu::get_singleton(), nullptr);
	memdelete(b);
	EXPECT_EQ(NativeMenu::get_singleton(), nullptr);
}

TEST_F(NativeMenuTest, FindItemWithSubmenuTakesTheFirstMatch) {
	FakeNativeMenu fake;
	NativeMenu &menu = fake;
	const RID parent = menu.create_menu();
	const RID sub = menu.create_menu();
	const RID other = menu.create_menu();
	menu.add_item(parent, "plain");
	menu.add_submenu_item(parent, "first", sub);
	menu.add_submenu_item(parent, "second", sub);
	EXPECT_EQ(menu.find_item_index_with_submenu(parent, sub), 1);
	EXPECT_EQ(menu.find_item_index_with_submenu(parent, other), -1);
	EXPECT_EQ(menu.find_item_index_with_submenu(parent, RID::from_uint64(999)), -1);
	EXPECT_EQ(menu.find_item_index_with_submenu(RID::from_uint64(999), sub), -1);
}

TEST_F(NativeMenuTest, LegacyGlobalMenuResolvesNamesToMenus) {
	TestDisplayServer *ds = memnew(TestDisplayServer);
	FakeNativeMenu *menu = memnew(FakeNativeMenu);

	// A new name creates its menu; naming a submenu creates that too.
	EXPECT_EQ(ds->global_menu_add_item("File", "Open"), 0);
	EXPECT_EQ(ds->global_menu_add_submenu_item("File", "Recent", "Recent files"), 1);
	EXPECT_EQ(menu->menus.size(), 3u); // Main, "File", "Recent files".
	EXPECT_EQ(ds->global_menu_get_item_count("File"), 2);
	EXPECT_EQ(ds->global_menu_get_item_text("File", 0), "Open");
	EXPECT_EQ(ds->global_menu_get_item_submenu("File", 1), "Recent files");
	EXPECT_EQ(ds->global_menu_get_item_submenu("File", 0), "");

	// The main menu is the system one, kept when cleared.
	EXPECT_EQ(ds->global_menu_add_item("_main", "Top"), 0);
	EXPECT_EQ(menu->menus.at(FakeNativeMenu::MAIN_ID).size(), 1u);
	ds->global_menu_clear("_main");
	EXPECT_EQ(menu->menus.at(FakeNativeMenu::MAIN_ID).size(), 0u);
	EXPECT_EQ(menu->freed, 0);

	// An ordinary menu is freed and its name forgotten.
	ds->global_menu_clear("File");
	EXPECT_EQ(menu->freed, 1);
	EXPECT_EQ(ds->global_menu_get_item_count("File"), 0); // A fresh menu.
	EXPECT_EQ(menu->menus.size(), 3u);

	const Dictionary roots = ds->global_menu_get_system_menu_roots();
	EXPECT_TRUE(roots.is_empty()); // The main menu is not listed.

	memdelete(menu);
	memdelete(ds);
}

TEST_F(NativeMenuTest, LegacyGlobalMenuWithoutNativeMenu) {
	TestDisplayServer *ds = memnew(TestDisplayServer);
	ASSERT_EQ(NativeMenu::get_singleton(), nullptr);
	QuietErrors quiet;
	ErrorCapture capture;
	EXPECT_EQ(ds->global_menu_add_item("File", "Open"), -1);
	EXPECT_EQ(ds->global_menu_add_separator("File"), -1);
	EXPECT_EQ(ds->global_menu_get_item_index_from_text("File", "Open"), -1);
	EXPECT_EQ(ds->global_menu_get_item_state("File", 0), -1);
	EXPECT_EQ(ds->global_menu_get_item_count("File"), 0);
	EXPECT_FALSE(ds->global_menu_is_item_checked("File", 0));
	EXPECT_TRUE(ds->global_menu_get_system_menu_roots().is_empty());
	ds->global_menu_set_item_text("File", 0, "x");
	EXPECT_EQ(capture.count(), 8u);
	EXPECT_EQ(capture.last().error, "Parameter \"nmenu\" is null.");
	memdelete(ds);
}

TEST_F(NativeMenuTest, LegacyGlobalMenuOnThePlainMenuWarns) {
	TestDisplayServer *ds = memnew(TestDisplayServer);
	NativeMenu *menu = memnew(NativeMenu);
	QuietErrors quiet;
	ErrorCapture capture;
	EXPECT_EQ(ds->global_menu_add_item("File", "Open"), -1);
	EXPECT_TRUE(capture.has_error(NO_MENUS));
	EXPECT_TRUE(ds->global_menu_get_system_menu_roots().is_empty());
	memdelete(menu);
	memdelete(ds);
}
