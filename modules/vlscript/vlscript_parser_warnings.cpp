#include "modules/vlscript/vlscript_parser.h"

#include "core/error/error_macros.h"
#include "core/variant/dictionary.h"

bool VLScriptParser::is_project_ignoring_warnings = false;
VLScriptWarning::WarnLevel VLScriptParser::warning_levels[VLScriptWarning::WARNING_MAX];
LocalVector<VLScriptParser::WarningDirectoryRule> VLScriptParser::warning_directory_rules;

void VLScriptParser::_initialize_warning_levels() {
	for (int i = 0; i < VLScriptWarning::WARNING_MAX; i++) {
		warning_levels[i] = VLScriptWarning::default_warning_levels[i];
	}
}

void VLScriptParser::update_project_settings() {
	// There are no project settings yet: the switch is on and every level is its default.
	set_warning_settings(true, VLScriptWarning::default_warning_levels, Dictionary());
}

void VLScriptParser::set_warning_settings(bool p_enabled, const VLScriptWarning::WarnLevel *p_levels, const Dictionary &p_directory_rules) {
	is_project_ignoring_warnings = !p_enabled;
	for (int i = 0; i < VLScriptWarning::WARNING_MAX; i++) {
		warning_levels[i] = p_levels[i];
	}

	warning_directory_rules.clear();
	for (const KeyValue<Variant, Variant> &E : p_directory_rules) {
		String path = E.key.operator String().simplify_path();
		if (!path.begins_with("res://")) {
			ERR_PRINT(R"(Paths in the project setting "debug/vlscript/warnings/directory_rules" keys must start with the "res://" prefix.)");
			continue;
		}
		if (!path.ends_with("/")) {
			path += '/';
		}

		const int decision = E.value;
		if (decision < 0 || decision >= WarningDirectoryRule::DECISION_MAX) {
			ERR_PRINT("Condition \"decision < 0 || decision >= WarningDirectoryRule::DECISION_MAX\" is true.");
			continue;
		}

		WarningDirectoryRule rule;
		rule.directory_path = path;
		rule.decision = static_cast<WarningDirectoryRule::Decision>(decision);
		warning_directory_rules.push_back(rule);
	}

	struct RuleSort {
		bool operator()(const WarningDirectoryRule &p_a, const WarningDirectoryRule &p_b) const {
			return p_a.directory_path.count("/") > p_b.directory_path.count("/");
		}
	};

	warning_directory_rules.sort_custom<RuleSort>();
}

void VLScriptParser::evaluate_warning_directory_rules_for_script_path() {
	script_ignores_warnings = false;
	for (const WarningDirectoryRule &rule : warning_directory_rules) {
		if (script_path.begins_with(rule.directory_path)) {
			switch (rule.decision) {
				case WarningDirectoryRule::DECISION_EXCLUDE:
					script_ignores_warnings = true;
					return; // Stop checking rules.
				case WarningDirectoryRule::DECISION_INCLUDE:
					script_ignores_warnings = false;
					return; // Stop checking rules.
				case WarningDirectoryRule::DECISION_MAX:
					return; // Unreachable.
			}
		}
	}
}

void VLScriptParser::push_warning(const Node *p_source, VLScriptWarning::Code p_code, const Vector<String> &p_symbols) {
	ERR_FAIL_NULL(p_source);
	ERR_FAIL_INDEX(p_code, VLScriptWarning::WARNING_MAX);

	if (is_project_ignoring_warnings || script_ignores_warnings) {
		return;
	}

	const int warn_level = warning_levels[p_code];
	if (warn_level == VLScriptWarning::IGNORE) {
		return;
	}

	PendingWarning pw;
	pw.source = p_source;
	pw.code = p_code;
	pw.treated_as_error = warn_level == VLScriptWarning::ERROR;
	pw.symbols = p_symbols;

	pending_warning_list.push_back(pw);
}

void VLScriptParser::apply_pending_warnings_internal() {
	for (const PendingWarning &pw : pending_warning_list) {
		if (ignored_lines_by_warning[pw.code].has(pw.source->start_line)) {
			continue;
		}
		bool in_range = false;
		for (const Pair<int, int> &range : ignored_line_ranges_by_warning[pw.code]) {
			in_range = in_range || (pw.source->start_line >= range.first && pw.source->start_line <= range.second);
		}
		if (in_range) {
			continue;
		}
		if (ignore_region_start_line[pw.code] <= pw.source->start_line) {
			continue;
		}

		VLScriptWarning warning;
		warning.code = pw.code;
		warning.symbols = pw.symbols;
		warning.start_line = pw.source->start_line;
		warning.end_line = pw.source->end_line;

		if (pw.treated_as_error) {
			push_error(warning.get_message() + String(" (Warning treated as error.)"), pw.source);
			continue;
		}

		List<VLScriptWarning>::Element *before = nullptr;
		for (List<VLScriptWarning>::Element *E = warning_list.front(); E; E = E->next()) {
			if (E->get().start_line > warning.start_line) {
				break;
			}
			before = E;
		}
		if (before) {
			warning_list.insert_after(before, warning);
		} else {
			warning_list.push_front(warning);
		}
	}

	pending_warning_list.clear();
}
