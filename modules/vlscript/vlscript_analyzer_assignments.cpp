// Assignments, lambdas, preloads and the renamed-name hint.

#include <mutex>

#include "modules/vlscript/vlscript_analyzer.h"

#include "modules/vlscript/vlscript.h"

#include "core/config/project_settings.h"
#include "core/io/file_access.h"
#include "core/io/resource_loader.h"

using DataType = VLScriptParser::DataType;
using AssignmentNode = VLScriptParser::AssignmentNode;
using ExpressionNode = VLScriptParser::ExpressionNode;

static const VLScriptParser::IdentifierNode *_innermost_identifier(const ExpressionNode *p_expression, bool &r_through_subscript) {
	r_through_subscript = false;
	int guard = 0;
	while (p_expression != nullptr && p_expression->type == VLScriptParser::Node::SUBSCRIPT && guard++ < VLScriptParser::MAX_NESTING_DEPTH) {
		p_expression = static_cast<const VLScriptParser::SubscriptNode *>(p_expression)->base;
		r_through_subscript = true;
	}
	if (p_expression != nullptr && p_expression->type == VLScriptParser::Node::IDENTIFIER) {
		return static_cast<const VLScriptParser::IdentifierNode *>(p_expression);
	}
	return nullptr;
}

void VLScriptAnalyzer::reduce_assignment(AssignmentNode *p_assignment) {
	reduce_expression(p_assignment->assigned_value);

	VLScriptParser::IdentifierNode *assignee_identifier = nullptr;
	if (p_assignment->assignee != nullptr && p_assignment->assignee->type == Node::IDENTIFIER) {
		assignee_identifier = static_cast<VLScriptParser::IdentifierNode *>(p_assignment->assignee);
		if (assignee_identifier->source == VLScriptParser::IdentifierNode::SOURCE_LOCAL_VARIABLE && assignee_identifier->source_node != nullptr) {
			static_cast<VLScriptParser::VariableNode *>(assignee_identifier->source_node)->assignment_count++;
		}
	}
	reduce_expression(p_assignment->assignee);

	bool through_subscript = false;
	const VLScriptParser::IdentifierNode *base_identifier = _innermost_identifier(p_assignment->assignee, through_subscript);
	if (base_identifier != nullptr && current_lambda != nullptr && current_lambda->captures_indices.has(base_identifier->name)) {
		bool warn = !through_subscript;
		if (through_subscript) {
			const DataType type = base_identifier->get_datatype();
			warn = type.is_hard_type() && (type.kind == DataType::ENUM || (type.kind == DataType::BUILTIN && !Variant::is_type_shared(type.builtin_type) && type.builtin_type < Variant::PACKED_BYTE_ARRAY));
		}
		if (warn) {
			parser->push_warning(p_assignment, VLScriptWarning::CONFUSABLE_CAPTURE_REASSIGNMENT, base_identifier->name);
		}
	}

	ExpressionNode *assignee = p_assignment->assignee;
	ExpressionNode *value = p_assignment->assigned_value;
	if (value == nullptr || assignee == nullptr) {
		return;
	}

	const DataType assignee_type = assignee->get_datatype();
	if (assignee_type.is_constant) {
		push_error("Cannot assign a new value to a constant.", assignee);
		return;
	}
	if (assignee->type == Node::SUBSCRIPT) {
		const VLScriptParser::SubscriptNode *subscript = static_cast<const VLScriptParser::SubscriptNode *>(assignee);
		if (subscript->base != nullptr && subscript->base->is_constant) {
			const DataType base_type = subscript->base->get_datatype();
			if (base_type.kind != DataType::SCRIPT && base_type.kind != DataType::CLASS) {
				push_error("Cannot assign a new value to a constant.", assignee);
				return;
			}
		}
	}
	if (assignee_type.is_read_only) {
		push_error("Cannot assign a new value to a read-only property.", assignee);
		return;
	}
	if (assignee->type == Node::SUBSCRIPT) {
		const ExpressionNode *current = static_cast<const VLScriptParser::SubscriptNode *>(assignee)->base;
		int guard = 0;
		while (current != nullptr && guard++ < VLScriptParser::MAX_NESTING_DEPTH) {
			const DataType current_type = current->get_datatype();
			if (!current_type.is_hard_type() || !current_type.is_read_only) {
				break;
			}
			if (current_type.kind == DataType::BUILTIN && !Variant::is_type_shared(current_type.builtin_type)) {
				push_error("Cannot assign a new value to a read-only property.", assignee);
				return;
			}
			if (current->type != Node::SUBSCRIPT) {
				break;
			}
			current = static_cast<const VLScriptParser::SubscriptNode *>(current)->base;
		}
	}

	if (value->type == Node::ARRAY && assignee_type.is_hard_type() && assignee_type.has_container_element_type(0)) {
		update_array_literal_element_type(static_cast<VLScriptParser::ArrayNode *>(value), assignee_type.get_container_element_type(0));
	} else if (value->type == Node::DICTIONARY && assignee_type.is_hard_type() && assignee_type.has_container_element_types()) {
		update_dictionary_literal_element_type(static_cast<VLScriptParser::DictionaryNode *>(value), assignee_type.get_container_element_type_or_variant(0), assignee_type.get_container_element_type_or_variant(1));
	}
	if (p_assignment->operation == AssignmentNode::ASSIGN_PLAIN && value->is_constant && assignee_type.is_hard_type()) {
		update_const_expression_builtin_type(value, assignee_type, "assign");
	}

	const DataType value_type = value->get_datatype();
	const bool assignee_is_variant = assignee_type.is_variant();
	const bool assignee_is_hard = assignee_type.is_hard_type();
	const bool value_is_variant = value_type.is_variant();
	const bool value_is_hard = value_type.is_hard_type();
	bool compatible = true;
	DataType result = value_type;
	bool downgrade_assignee = false;
	bool downgrade_value = false;

	if (p_assignment->operation != AssignmentNode::ASSIGN_PLAIN && !value_is_variant) {
		result = get_operation_type(p_assignment->variant_op, assignee_type, value_type, compatible, value);
		if (assignee_is_variant) {
			mark_node_unsafe(p_assignment);
		} else if (compatible) {
			if (result.type_source == DataType::UNDETECTED) {
				downgrade_assignee = !assignee_is_hard;
				downgrade_value = !value_is_hard;
			}
		} else {
			mark_node_unsafe(p_assignment);
			if (value_is_variant) {
				p_assignment->use_conversion_assign = true;
			} else {
				push_error(vformat(R"(Invalid operands "%s" and "%s" for assignment operator.)", assignee_type.to_string(), value_type.to_string()), p_assignment);
			}
		}
	}
	p_assignment->set_datatype(result);

	if (assignee_is_variant) {
		if (!assignee_is_hard) {
			mark_node_unsafe(p_assignment);
		}
	} else if (assignee_is_hard && !value_is_hard) {
		mark_node_unsafe(p_assignment);
		p_assignment->use_conversion_assign = true;
		downgrade_value = !value_is_variant && !is_type_compatible(assignee_type, result, true);
	} else if (compatible) {
		if (result.is_variant()) {
			mark_node_unsafe(p_assignment);
			if (assignee_is_hard) {
				p_assignment->use_conversion_assign = true;
			} else {
				downgrade_assignee = true;
			}
		} else if (!is_type_compatible(assignee_type, result, assignee_is_hard, value)) {
			mark_node_unsafe(p_assignment);
			if (assignee_is_hard) {
				if (is_type_compatible(result, assignee_type)) {
					p_assignment->use_conversion_assign = true;
				} else {
					push_error(vformat(R"(Value of type "%s" cannot be assigned to a variable of type "%s".)", result.to_string(), assignee_type.to_string()), value);
				}
			} else {
				downgrade_assignee = true;
			}
		} else if ((assignee_type.has_container_element_type(0) && !result.has_container_element_type(0)) || (assignee_type.has_container_element_type(1) && !result.has_container_element_type(1))) {
			mark_node_unsafe(p_assignment);
		}
	}

	if (downgrade_assignee) {
		downgrade_node_type_source(assignee);
	}
	if (downgrade_value) {
		downgrade_node_type_source(value);
	}

	if (assignee_is_hard && assignee_type.builtin_type == Variant::INT && value_type.builtin_type == Variant::FLOAT) {
		parser->push_warning(value, VLScriptWarning::NARROWING_CONVERSION);
	}

	if (p_assignment->operation != AssignmentNode::ASSIGN_PLAIN && assignee_identifier != nullptr && assignee_identifier->source == VLScriptParser::IdentifierNode::SOURCE_LOCAL_VARIABLE && assignee_identifier->source_node != nullptr) {
		const VLScriptParser::VariableNode *variable = static_cast<const VLScriptParser::VariableNode *>(assignee_identifier->source_node);
		if (variable->assignment_count == 1 && variable->initializer == nullptr) {
			parser->push_warning(p_assignment, VLScriptWarning::UNASSIGNED_VARIABLE_OP_ASSIGN, assignee_identifier->name, Variant::get_operator_name(p_assignment->variant_op));
		}
	}
}

void VLScriptAnalyzer::reduce_lambda(VLScriptParser::LambdaNode *p_lambda) {
	DataType type;
	type.kind = DataType::BUILTIN;
	type.builtin_type = Variant::CALLABLE;
	type.type_source = DataType::ANNOTATED_INFERRED;
	p_lambda->set_datatype(type);
	if (p_lambda->function == nullptr) {
		return;
	}
	VLScriptParser::LambdaNode *previous_lambda = current_lambda;
	current_lambda = p_lambda;
	resolve_function_signature(p_lambda->function, p_lambda, true);
	current_lambda = previous_lambda;
	pending_body_resolution_lambdas.push_back(p_lambda);
}

void VLScriptAnalyzer::reduce_preload(VLScriptParser::PreloadNode *p_preload) {
	if (p_preload->path == nullptr) {
		return;
	}
	reduce_expression(p_preload->path);
	if (!p_preload->path->is_constant) {
		push_error("Preloaded path must be a constant string.", p_preload->path);
		return;
	}
	if (p_preload->path->reduced_value.get_type() != Variant::STRING) {
		push_error("Preloaded path must be a constant string.", p_preload->path);
	} else {
		String path = p_preload->path->reduced_value;
		if (path.is_relative_path()) {
			path = parser->script_path.get_base_dir().path_join(path);
		}
		path = path.simplify_path();
		p_preload->resolved_path = path;
		if (!ResourceLoader::exists(path)) {
			Ref<FileAccess> file = FileAccess::create(FileAccess::ACCESS_RESOURCES);
			if (file.is_valid() && file->file_exists(path)) {
				push_error(vformat(R"(Preload file "%s" has no resource loaders (unrecognized file extension).)", path), p_preload->path);
			} else {
				push_error(vformat(R"(Preload file "%s" does not exist.)", path), p_preload->path);
			}
		} else {
			Error error = OK;
			const String type = ResourceLoader::get_resource_type(path);
			if (type == "VLScript") {
				// Scripts that preload each other meet through the cache's shallow scripts.
				p_preload->resource = get_depended_shallow_script(path, error);
				if (error != OK) {
					push_error(vformat(R"(Could not preload resource script "%s".)", path), p_preload->path);
				}
			} else {
				p_preload->resource = ResourceLoader::load(path, type, ResourceFormatLoader::CACHE_MODE_REUSE, &error);
				if (error == ERR_BUSY) {
					p_preload->resource = ResourceLoader::ensure_resource_ref_override_for_outer_load(path, type);
				}
				if (p_preload->resource.is_null()) {
					push_error(vformat(R"(Could not preload resource file "%s".)", path), p_preload->path);
				}
			}
		}
	}
	p_preload->is_constant = true;
	p_preload->reduced_value = p_preload->resource;
	p_preload->set_datatype(type_from_variant(p_preload->reduced_value, p_preload));
	ensure_cached_external_parser_for_class(p_preload->get_datatype().class_type, nullptr, "Trying to resolve preload", p_preload);
}

// Names of built-in types renamed since the previous major version (old, new), ended by a null pair.
static const char *const builtin_types_renames[][2] = {
	{ "PoolByteArray", "PackedByteArray" },
	{ "PoolColorArray", "PackedColorArray" },
	{ "PoolIntArray", "PackedInt32Array" },
	{ "PoolRealArray", "PackedFloat32Array" },
	{ "PoolStringArray", "PackedStringArray" },
	{ "PoolVector2Array", "PackedVector2Array" },
	{ "PoolVector3Array", "PackedVector3Array" },
	{ "Quat", "Quaternion" },
	{ "Transform", "Transform3D" },
	{ nullptr, nullptr },
};

static const char *get_rename_from_map(const char *const p_map[][2], const String &p_key) {
	for (int i = 0; p_map[i][0] != nullptr; i++) {
		if (p_key == p_map[i][0]) {
			return p_map[i][1];
		}
	}
	return nullptr;
}

// The tables of renamed classes, properties, enum values, colours and functions come with the project
// converter; only the built-in types are known here.
static const char *check_for_renamed_identifier(const String &p_name, VLScriptParser::Node::Type p_type) {
	switch (p_type) {
		case VLScriptParser::Node::IDENTIFIER:
		case VLScriptParser::Node::CALL:
			return get_rename_from_map(builtin_types_renames, p_name);
		default:
			return nullptr;
	}
}

static bool _rename_hint_enabled() {
	static std::mutex lock;
	static uint32_t version = 0;
	static bool enabled = true;
	ProjectSettings *settings = ProjectSettings::get_singleton();
	if (settings == nullptr) {
		return true;
	}
	std::lock_guard<std::mutex> guard(lock);
	if (version != settings->get_version()) {
		static const StringName setting("debug/vlscript/warnings/renamed_in_vorel_4_hint");
		enabled = !settings->has_setting(setting) || bool(settings->get_setting_with_override(setting));
		version = settings->get_version();
	}
	return enabled;
}

String VLScriptAnalyzer::get_rename_hint(const String &p_name, Node::Type p_source_type) const {
	// A table lookup: no script code runs, whatever the name.
	if (!_rename_hint_enabled()) {
		return String();
	}
	const char *renamed = check_for_renamed_identifier(p_name, p_source_type);
	if (renamed == nullptr) {
		return String();
	}
	return vformat(R"( Did you mean to use "%s%s"?)", renamed, p_source_type == Node::CALL ? "()" : "");
}
