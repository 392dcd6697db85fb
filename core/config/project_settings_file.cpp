// Finding, loading and saving the project file.

#include "core/config/project_settings.h"

#include "core/io/compression.h"
#include "core/io/dir_access.h"
#include "core/io/file_access.h"
#include "core/io/file_access_pack.h"
#include "core/io/marshalls.h"
#include "core/object/class_db.h"
#include "core/object/script_language.h"
#include "core/os/os.h"
#include "core/templates/rb_set.h"
#include "core/variant/variant_parser.h"

String ProjectSettings::get_project_settings_path(const String &p_dir) {
	const String dir = p_dir.is_empty() ? String("res://") : p_dir;
	const String quib = dir.path_join("project.quib");
	if (FileAccess::exists(quib)) {
		return quib;
	}
	const String vorel = dir.path_join("project.vorel");
	if (FileAccess::exists(vorel)) {
		return vorel;
	}
	return quib;
}

static bool _is_project_file_name(const String &p_path) {
	const String file = p_path.get_file();
	return file == "project.vorel" || file == "project.quib";
}

// Packs.

bool ProjectSettings::_load_resource_pack(const String &p_pack, bool p_replace_files, int p_offset, bool p_main_pack) {
	PackedData *packs = PackedData::get_singleton();
	if (packs == nullptr || packs->is_disabled()) {
		return false;
	}
	if (p_pack == "res://") {
		// Loading the resource directory as a pack source is reserved for internal use only.
		return false;
	}

	if (!p_main_pack && !using_datapack && OS::get_singleton() && !OS::get_singleton()->get_resource_dir().is_empty()) {
		// The project's loose files stay reachable beside the new pack.
		packs->add_pack_source(memnew(PackedSourceDirectory));
		Error err = packs->add_pack("res://", false, 0);
		ERR_FAIL_COND_V_MSG(err != OK, false, "Cannot open the project folder as a pack source.");
		DirAccess::make_default<DirAccessPack>(DirAccess::ACCESS_RESOURCES);
		using_datapack = true;
	}

	if (packs->add_pack(p_pack, p_replace_files, p_offset) != OK) {
		return false;
	}

	if (project_loaded) {
		// New classes and UIDs may come with the pack.
		refresh_global_class_list();
		// The resource UID table reloads its cache here once it exists.
	}

	if (!using_datapack) {
		DirAccess::make_default<DirAccessPack>(DirAccess::ACCESS_RESOURCES);
		using_datapack = true;
	}
	return true;
}

// Set-up.

Error ProjectSettings::setup(const String &p_path, const String &p_main_pack, bool p_upwards, bool p_ignore_override) {
	Error err = _setup(p_path, p_main_pack, p_upwards, p_ignore_override);
	if (err == OK && !p_ignore_override && !bool(get_setting_with_override("application/config/disable_project_settings_override"))) {
		const String custom_settings = get_setting_with_override("application/config/project_settings_override");
		if (!custom_settings.is_empty()) {
			_load_settings_text(custom_settings);
		}
	}

	project_data_dir_name = (bool(get_setting_with_override("application/config/use_hidden_project_data_directory")) ? "." : "") + PROJECT_DATA_DIR_NAME_SUFFIX;

	// Compression levels of the file layer.
	Compression::zstd_long_distance_matching = get_setting_with_override("compression/formats/zstd/long_distance_matching");
	Compression::zstd_level = get_setting_with_override("compression/formats/zstd/compression_level");
	Compression::zstd_window_log_size = get_setting_with_override("compression/formats/zstd/window_log_size");
	Compression::zlib_level = get_setting_with_override("compression/formats/zlib/compression_level");
	Compression::gzip_level = get_setting_with_override("compression/formats/gzip/compression_level");

	load_scene_groups_cache();

	project_loaded = err == OK;
	return err;
}

Error ProjectSettings::_setup(const String &p_path, const String &p_main_pack, bool p_upwards, bool p_ignore_override) {
	OS *os = OS::get_singleton();
	const String resource_dir = os ? os->get_resource_dir() : String();
	if (!resource_dir.is_empty()) {
		resource_path = resource_dir.replace("\\", "/");
		if (resource_path.length() && resource_path[resource_path.length() - 1] == '/') {
			resource_path = resource_path.substr(0, resource_path.length() - 1);
		}
	}

	auto overrides_apply = [&]() {
		return !p_ignore_override && !bool(get_setting_with_override("application/config/disable_project_settings_override"));
	};

	// A pack given on the command line.
	if (!p_main_pack.is_empty()) {
		bool ok = _load_resource_pack(p_main_pack, false, 0, true);
		ERR_FAIL_COND_V_MSG(!ok, ERR_CANT_OPEN, vformat("Cannot open resource pack '%s'.", p_main_pack));

		Error err = _load_settings_text_or_binary("res://project.quib", "res://project.binary");
		if (err == OK && overrides_apply()) {
			_load_settings_text(p_main_pack.get_base_dir().path_join("override.cfg"));
		}
		return err;
	}

	const String exec_path = os ? os->get_executable_path() : String();
	if (!exec_path.is_empty()) {
		// A pack appended to the executable or lying beside it.
		bool found = _load_resource_pack(exec_path, false, 0, true);

		const String exec_dir = exec_path.get_base_dir();
		const String exec_filename = exec_path.get_file();
		const String exec_basename = exec_filename.get_basename();

		const String bundle_dir = os->get_bundle_resource_dir();
		if (!found && !bundle_dir.is_empty()) {
			found = _load_resource_pack(bundle_dir.path_join(exec_basename + ".pck"), false, 0, true) ||
					_load_resource_pack(bundle_dir.path_join(exec_filename + ".pck"), false, 0, true);
		}
		if (!found) {
			found = _load_resource_pack(exec_dir.path_join(exec_basename + ".pck"), false, 0, true) ||
					_load_resource_pack(exec_dir.path_join(exec_filename + ".pck"), false, 0, true);
		}
		if (!found) {
			found = _load_resource_pack(exec_basename + ".pck", false, 0, true) ||
					_load_resource_pack(exec_filename + ".pck", false, 0, true);
		}

		if (found) {
			Error err = _load_settings_text_or_binary("res://project.quib", "res://project.binary");
			if (err == OK && overrides_apply()) {
				_load_settings_text("res://override.cfg");
				_load_settings_text(exec_dir.path_join("override.cfg"));
			}
			return err;
		}
	}

	// The OS names the resource folder.
	if (!resource_dir.is_empty()) {
		Error err = _load_settings_text_or_binary("res://project.quib", "res://project.binary");
		if (err == OK && overrides_apply()) {
			_load_settings_text("res://override.cfg");
		}
		return err;
	}

	// The application bundle's resource folder.
	resource_path = os ? os->get_bundle_resource_dir() : String();
	if (!resource_path.is_empty()) {
		if (resource_path[resource_path.length() - 1] == '/') {
			resource_path = resource_path.substr(0, resource_path.length() - 1);
		}
		Ref<DirAccess> d = DirAccess::create(DirAccess::ACCESS_FILESYSTEM);
		ERR_FAIL_COND_V_MSG(d.is_null(), ERR_CANT_CREATE, vformat("Cannot create DirAccess for path '%s'.", resource_path));
		d->change_dir(resource_path);

		Error err = _load_settings_text_or_binary(resource_path.path_join("project.quib"), resource_path.path_join("project.binary"));
		if (err == OK && !p_ignore_override) {
			if (overrides_apply()) {
				_load_settings_text(resource_path.path_join("override.cfg"));
			}
			return OK;
		}
	}

	// Search the given folder and, when asked, its parents.
	Ref<DirAccess> d = DirAccess::create(DirAccess::ACCESS_FILESYSTEM);
	ERR_FAIL_COND_V_MSG(d.is_null(), ERR_CANT_CREATE, vformat("Cannot create DirAccess for path '%s'.", p_path));
	d->change_dir(p_path);

	String current_dir = d->get_current_dir();
	bool found = false;
	Error err = ERR_FILE_NOT_FOUND;

	while (true) {
		resource_path = current_dir.replace("\\", "/");
		err = _load_settings_text_or_binary(get_project_settings_path(current_dir), current_dir.path_join("project.binary"));
		if (err == OK) {
			if (overrides_apply()) {
				_load_settings_text(current_dir.path_join("override.cfg"));
			}
			found = true;
			break;
		}
		if (!p_upwards) {
			break;
		}
		d->change_dir("..");
		if (d->get_current_dir() == current_dir) {
			break; // The root.
		}
		current_dir = d->get_current_dir();
	}

	if (!found) {
		return err;
	}
	if (resource_path.length() && resource_path[resource_path.length() - 1] == '/') {
		resource_path = resource_path.substr(0, resource_path.length() - 1);
	}
	return OK;
}

// Reading.

// Settings files are plain data: of objects, only input events (the input
// actions' bindings) are built, and never with a script.
static bool _is_settings_object_class(const String &p_class) {
	return ClassDB::class_exists(p_class) && ClassDB::is_parent_class(p_class, "InputEvent");
}

Error ProjectSettings::_parse_settings_binary(const uint8_t *p_data, uint64_t p_size) {
	if (p_size < 4 || p_data[0] != 'E' || p_data[1] != 'C' || p_data[2] != 'F' || p_data[3] != 'G') {
		ERR_FAIL_V_MSG(ERR_FILE_CORRUPT, "Corrupted header in binary project.binary (not ECFG).");
	}
	uint64_t pos = 4;
	auto read_u32 = [&](uint32_t &r_value) {
		if (p_size - pos < 4) {
			return false;
		}
		r_value = decode_uint32(p_data + pos);
		pos += 4;
		return true;
	};

	uint32_t count = 0;
	ERR_FAIL_COND_V_MSG(!read_u32(count), ERR_FILE_CORRUPT, "Truncated binary project file: no entry count.");
	// Each entry takes at least eight bytes: a count above that is damage.
	ERR_FAIL_COND_V_MSG(count > (p_size - pos) / 8, ERR_FILE_CORRUPT, vformat("Binary project file claims %d entries, more than it can hold.", count));

	for (uint32_t i = 0; i < count; i++) {
		uint32_t slen = 0;
		ERR_FAIL_COND_V_MSG(!read_u32(slen) || slen > p_size - pos || slen > INT32_MAX, ERR_FILE_CORRUPT, "Truncated binary project file: key too long for the file.");
		String key;
		key.append_utf8((const char *)p_data + pos, slen);
		pos += slen;

		uint32_t vlen = 0;
		ERR_FAIL_COND_V_MSG(!read_u32(vlen) || vlen > p_size - pos || vlen > INT32_MAX, ERR_FILE_CORRUPT, "Truncated binary project file: value too long for the file.");
		Variant value;
		Error err = decode_variant_with_classes(value, p_data + pos, vlen, _is_settings_object_class);
		pos += vlen;
		if (err != OK) {
			ERR_PRINT(vformat("Error decoding property: '%s'.", key));
			continue;
		}
		set(key, value);
	}
	return OK;
}

Error ProjectSettings::_load_settings_binary(const String &p_path) {
	Error err;
	Ref<FileAccess> f = FileAccess::open(p_path, FileAccess::READ, &err);
	if (err != OK) {
		return err;
	}
	const uint64_t size = f->get_length();
	Vector<uint8_t> data;
	data.resize(size);
	if (size > 0 && f->get_buffer(data.ptrw(), size) != size) {
		ERR_FAIL_V_MSG(ERR_FILE_CORRUPT, vformat("Couldn't read binary project file '%s'.", p_path));
	}
	return _parse_settings_binary(data.ptr(), size);
}

Error ProjectSettings::_load_settings_text(const String &p_path) {
	Error err;
	Ref<FileAccess> f = FileAccess::open(p_path, FileAccess::READ, &err);
	if (f.is_null()) {
		// Absence and other open failures read the same: an optional file.
		return ERR_FILE_NOT_FOUND;
	}

	VariantParser::StreamFile stream;
	stream.file = f;
	// Plain data only: nothing is loaded, and no object is built but input events.
	stream.allow_objects = false;
	stream.object_class_allowed = _is_settings_object_class;

	String assign;
	Variant value;
	VariantParser::Tag next_tag;
	int lines = 0;
	String error_text;
	String section;
	int config_version = 0;

	while (true) {
		assign = String();
		next_tag.fields.clear();
		next_tag.name = String();

		err = VariantParser::parse_tag_assign_eof(&stream, lines, error_text, next_tag, assign, value, nullptr, true);
		if (err == ERR_FILE_EOF) {
			// Bring older files up to date.
			_convert_to_last_version(config_version);
			last_save_time = FileAccess::get_modified_time(get_project_settings_path(resource_path));
			return OK;
		}
		ERR_FAIL_COND_V_MSG(err != OK, err, vformat("Error parsing '%s' at line %d: %s File might be corrupted.", p_path, lines, error_text));

		if (!assign.is_empty()) {
			if (section.is_empty() && assign == "config_version") {
				config_version = value;
				ERR_FAIL_COND_V_MSG(config_version > CONFIG_VERSION, ERR_FILE_CANT_OPEN, vformat("Can't open project at '%s', its `config_version` (%d) is from a more recent and incompatible version of the engine. Expected config version: %d.", p_path, config_version, CONFIG_VERSION));
			} else if (section.is_empty()) {
				set(assign, value);
			} else {
				set(section + "/" + assign, value);
			}
		} else if (!next_tag.name.is_empty()) {
			section = next_tag.name;
		}
	}
}

Error ProjectSettings::_load_settings_text_or_binary(const String &p_text_path, const String &p_bin_path) {
	const String text_path = _is_project_file_name(p_text_path) ? get_project_settings_path(p_text_path.get_base_dir()) : p_text_path;

	Error err = _load_settings_binary(p_bin_path);
	if (err == OK) {
		return OK;
	} else if (err != ERR_FILE_NOT_FOUND) {
		ERR_PRINT(vformat("Couldn't load file '%s', error code %d.", p_bin_path, err));
	}

	err = _load_settings_text(text_path);
	if (err == OK) {
		// Projects made before 4.6 keep the old parent of mesh skeletons.
		const PackedStringArray features = get_setting("application/config/features", PackedStringArray());
		for (const String &feature : features) {
			if (feature.count(".") == 1) {
				const Vector<String> version = feature.split(".");
				if (version[0].to_int() == 4 && version[1].to_int() < 6) {
					set_setting("animation/compatibility/default_parent_skeleton_in_mesh_instance_3d", true);
				}
				break;
			}
		}
		return OK;
	}
	if (err != ERR_FILE_NOT_FOUND) {
		ERR_PRINT(vformat("Couldn't load file '%s', error code %d.", text_path, err));
	}
	return err;
}

Error ProjectSettings::load_custom(const String &p_path) {
	if (p_path.ends_with(".binary")) {
		return _load_settings_binary(p_path);
	}
	return _load_settings_text(p_path);
}

void ProjectSettings::_convert_to_last_version(int p_from_version) {
	if (p_from_version <= 3) {
		// Input actions were plain arrays of events.
		for (KeyValue<StringName, VariantContainer> &E : props) {
			const Variant value = E.value.variant;
			if (String(E.key).begins_with("input/") && value.get_type() == Variant::ARRAY) {
				const Array array = value;
				Dictionary action;
				action["deadzone"] = Variant(0.5f);
				action["events"] = array;
				E.value.variant = action;
			}
		}
	} else if (p_from_version <= 5) {
		// The boot splash's "fullsize" became a stretch mode.
		if (has_setting("application/boot_splash/fullsize")) {
			const bool fullsize = get_setting("application/boot_splash/fullsize");
			set_setting("application/boot_splash/stretch_mode", fullsize ? 1 : 0);
			set_setting("application/boot_splash/fullsize", Variant());
		}
	}
}

// Writing.

Error ProjectSettings::save() {
	const String path = get_project_settings_path(resource_path);
	Error error = save_custom(path);
	if (error == OK) {
		last_save_time = FileAccess::get_modified_time(path);
	}
	return error;
}

Error ProjectSettings::_save_custom_bnd(const String &p_file) {
	return save_custom(p_file);
}

Error ProjectSettings::_save_settings_binary(const String &p_file, const RBMap<String, List<String>> &p_props, const CustomMap &p_custom, const String &p_custom_features) {
	Error err;
	Ref<FileAccess> file = FileAccess::open(p_file, FileAccess::WRITE, &err);
	ERR_FAIL_COND_V_MSG(err != OK, err, vformat("Couldn't save project.binary at '%s'.", p_file));

	uint8_t hdr[4] = { 'E', 'C', 'F', 'G' };
	file->store_buffer(hdr, 4);

	int count = 0;
	for (const KeyValue<String, List<String>> &E : p_props) {
		count += E.value.size();
	}

	if (!p_custom_features.is_empty()) {
		// The custom features count as one more entry, written first.
		file->store_32(count + 1);
		const String key = "_custom_features";
		const CharString utf8_key = key.utf8();
		file->store_32(utf8_key.length());
		file->store_buffer((const uint8_t *)utf8_key.get_data(), utf8_key.length());

		Vector<uint8_t> buff;
		err = encode_variant_to_bytes(p_custom_features, buff, false);
		ERR_FAIL_COND_V(err != OK, err);
		file->store_32(buff.size());
		file->store_buffer(buff.ptr(), buff.size());
	} else {
		file->store_32(count);
	}

	for (const KeyValue<String, List<String>> &E : p_props) {
		for (const String &key : E.value) {
			const String full_key = E.key.is_empty() ? key : E.key + "/" + key;
			Variant value;
			if (const Variant *custom = p_custom.getptr(full_key)) {
				value = *custom;
			} else {
				value = get(full_key);
			}

			const CharString utf8_key = full_key.utf8();
			file->store_32(utf8_key.length());
			file->store_buffer((const uint8_t *)utf8_key.get_data(), utf8_key.length());

			Vector<uint8_t> buff;
			err = encode_variant_to_bytes(value, buff, true);
			ERR_FAIL_COND_V_MSG(err != OK, ERR_INVALID_DATA, "Error when trying to encode Variant.");
			file->store_32(buff.size());
			file->store_buffer(buff.ptr(), buff.size());
		}
	}
	return OK;
}

// A key as the text form writes it: C-escaped in quotes when not plain.
static String _property_name_encode(const String &p_name) {
	for (int i = 0; i < p_name.length(); i++) {
		const char32_t c = p_name[i];
		if (c == '=' || c == '"' || c == ';' || c == '[' || c == ']' || c < 33 || c > 126) {
			return "\"" + p_name.c_escape_multiline() + "\"";
		}
	}
	return p_name;
}

Error ProjectSettings::_save_settings_text(const String &p_file, const RBMap<String, List<String>> &p_props, const CustomMap &p_custom, const String &p_custom_features) {
	Error err;
	Ref<FileAccess> file = FileAccess::open(p_file, FileAccess::WRITE, &err);
	ERR_FAIL_COND_V_MSG(err != OK, err, vformat("Couldn't save project settings - %s.", p_file));

	file->store_line("; Engine configuration file.");
	file->store_line("; It's best edited using the editor UI and not directly,");
	file->store_line("; since the parameters that go here are not all obvious.");
	file->store_line(";");
	file->store_line("; Format:");
	file->store_line(";   [section] ; section goes between []");
	file->store_line(";   param=value ; assign values to parameters");
	file->store_line("");

	file->store_string("config_version=" + itos(CONFIG_VERSION) + "\n");
	if (!p_custom_features.is_empty()) {
		file->store_string("custom_features=\"" + p_custom_features + "\"\n");
	}
	file->store_string("\n");

	for (const KeyValue<String, List<String>> &E : p_props) {
		if (E.key != p_props.begin()->key) {
			file->store_string("\n");
		}
		if (!E.key.is_empty()) {
			file->store_string("[" + E.key + "]\n\n");
		}
		for (const String &F : E.value) {
			const String key = E.key.is_empty() ? F : E.key + "/" + F;
			if (key == "custom_features" && !p_custom_features.is_empty()) {
				continue; // Read back from the line above; written once.
			}
			Variant value;
			if (const Variant *custom = p_custom.getptr(key)) {
				value = *custom;
			} else {
				value = get(key);
			}
			String vstr;
			VariantWriter::write_to_string(value, vstr, nullptr, nullptr, true);
			file->store_string(_property_name_encode(F) + "=" + vstr + "\n");
		}
	}
	return OK;
}

Error ProjectSettings::save_custom(const String &p_path, const CustomMap &p_custom, const Vector<String> &p_custom_features, bool p_merge_with_current) {
	ERR_FAIL_COND_V_MSG(p_path.is_empty(), ERR_INVALID_PARAMETER, "Project settings save path cannot be empty.");

	const String path = _is_project_file_name(p_path) ? get_project_settings_path(p_path.get_base_dir()) : p_path;

	PackedStringArray project_features = get_setting("application/config/features", PackedStringArray());
	if (project_features.is_empty()) {
		project_features = get_required_features();
	}
	project_features = _trim_to_supported_features(project_features);
	set_setting("application/config/features", project_features);

	RBSet<_VCSort> vclist;
	if (p_merge_with_current) {
		for (const KeyValue<StringName, VariantContainer> &G : props) {
			const VariantContainer *v = &G.value;
			if (p_custom.has(G.key)) {
				continue;
			}
			if (v->variant == v->initial) {
				continue;
			}
			_VCSort vc;
			vc.name = G.key;
			vc.order = v->order;
			vc.type = v->variant.get_type();
			vc.flags = PROPERTY_USAGE_EDITOR | PROPERTY_USAGE_STORAGE;
			vclist.insert(vc);
		}
	}
	for (const KeyValue<String, Variant> &E : p_custom) {
		// Custom keys without a setting come after everything else.
		const RBMap<StringName, VariantContainer>::Element *setting = props.find(E.key);
		_VCSort vc;
		vc.name = E.key;
		vc.order = setting ? setting->get().order : 0xFFFFFFF;
		vc.type = E.value.get_type();
		vc.flags = PROPERTY_USAGE_STORAGE;
		vclist.insert(vc);
	}

	RBMap<String, List<String>> save_props;
	for (const _VCSort &E : vclist) {
		const String category = E.name;
		const int div = category.find_char('/');
		if (div < 0) {
			save_props[""].push_back(category);
		} else {
			save_props[category.substr(0, div)].push_back(category.substr(div + 1));
		}
	}

	String save_features;
	for (int i = 0; i < p_custom_features.size(); i++) {
		if (i > 0) {
			save_features += ",";
		}
		save_features += p_custom_features[i].strip_edges().remove_char('"');
	}

	if (path.ends_with(".vorel") || path.ends_with(".quib") || path.ends_with("override.cfg")) {
		return _save_settings_text(path, save_props, p_custom, save_features);
	} else if (path.ends_with(".binary")) {
		return _save_settings_binary(path, save_props, p_custom, save_features);
	}
	ERR_FAIL_V_MSG(ERR_FILE_UNRECOGNIZED, vformat("Unknown config file format: '%s'.", path));
}
