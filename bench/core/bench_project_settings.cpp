// Project settings: reading a setting by name, with and without overrides,
// and declaring the built-in settings at start; one input action query.

#include "core/config/project_settings.h"
#include "core/input/input.h"
#include "core/input/input_map.h"
#include "core/object/class_db.h"
#include "core/string/string_name.h"
#include "core/variant/variant.h"

#include <benchmark/benchmark.h>

namespace {

void ensure_setup() {
	static bool done = false;
	if (done) {
		return;
	}
	if (!StringName::is_configured()) {
		StringName::setup();
		Variant::register_types();
	}
	if (!ClassDB::class_exists("ProjectSettings")) {
		ClassDB::register_abstract_class<ProjectSettings>();
	}
	if (!ClassDB::class_exists("InputMap")) {
		ClassDB::register_class<InputMap>();
		ClassDB::register_abstract_class<Input>();
	}
	done = true;
}

void BM_ProjectSettingsGetSetting(benchmark::State &state) {
	ensure_setup();
	ProjectSettings *ps = memnew(ProjectSettings);
	const String key = "display/window/size/viewport_width";
	for (auto _ : state) {
		benchmark::DoNotOptimize(ps->get_setting(key));
	}
	memdelete(ps);
}
BENCHMARK(BM_ProjectSettingsGetSetting);

void BM_ProjectSettingsGetSettingWithOverride(benchmark::State &state) {
	ensure_setup();
	ProjectSettings *ps = memnew(ProjectSettings);
	const StringName key = "display/window/size/viewport_width";
	for (auto _ : state) {
		benchmark::DoNotOptimize(ps->get_setting_with_override(key));
	}
	memdelete(ps);
}
BENCHMARK(BM_ProjectSettingsGetSettingWithOverride);

// Construction declares every built-in setting (and the built-in actions
// when an input map exists).
void BM_ProjectSettingsBuiltinSettings(benchmark::State &state) {
	ensure_setup();
	for (auto _ : state) {
		ProjectSettings *ps = memnew(ProjectSettings);
		benchmark::DoNotOptimize(ps);
		memdelete(ps);
	}
}
BENCHMARK(BM_ProjectSettingsBuiltinSettings)->Unit(benchmark::kMicrosecond);

// As at start-up: the input map exists, so the built-in actions are declared too.
void BM_ProjectSettingsBuiltinSettingsWithActions(benchmark::State &state) {
	ensure_setup();
	InputMap *map = memnew(InputMap);
	map->get_builtins();
	for (auto _ : state) {
		ProjectSettings *ps = memnew(ProjectSettings);
		benchmark::DoNotOptimize(ps);
		memdelete(ps);
	}
	memdelete(map);
}
BENCHMARK(BM_ProjectSettingsBuiltinSettingsWithActions)->Unit(benchmark::kMicrosecond);

} // namespace

// Input: one action query on a held action.

namespace {

void BM_InputIsActionPressed(benchmark::State &state) {
	ensure_setup();
	InputMap *map = memnew(InputMap);
	Input *input = memnew(Input);
	map->load_default();
	input->action_press("ui_accept");
	const StringName action = "ui_accept";
	for (auto _ : state) {
		benchmark::DoNotOptimize(input->is_action_pressed(action));
	}
	memdelete(input);
	memdelete(map);
}
BENCHMARK(BM_InputIsActionPressed);

} // namespace
