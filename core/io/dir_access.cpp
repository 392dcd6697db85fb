#include "core/io/dir_access.h"

#include "core/error/error_macros.h"
#include "core/io/file_access.h"
#include "core/io/project_paths.h"
#include "core/object/class_db.h"
#include "core/os/os.h"
#include "core/templates/list.h"
#include "core/templates/local_vector.h"
#include "core/templates/sort_array.h"

DirAccess::CreateFunc DirAccess::create_func[ACCESS_MAX] = {};
thread_local Error DirAccess::last_dir_open_error = OK;

// Deeper trees than this are taken for link cycles when copying.
static const int MAX_COPY_DEPTH = 256;

String _temp_name_stamp(); // Defined with the temporary files.

DirAccess::~DirAccess() {
	_delete_temp();
}

String DirAccess::_get_root_path() const {
	switch (_access_type) {
		case ACCESS_RESOURCES:
			return ProjectPaths::get_resource_path();
		case ACCESS_USERDATA:
			return OS::get_singleton() ? OS::get_singleton()->get_user_data_dir() : String();
		default:
			return String();
	}
}

String DirAccess::_get_root_string() const {
	switch (_access_type) {
		case ACCESS_RESOURCES:
			return "res://";
		case ACCESS_USERDATA:
			return "user://";
		default:
			return String();
	}
}

String DirAccess::fix_path(const String &p_path) const {
	switch (_access_type) {
		case ACCESS_RESOURCES: {
			if (ProjectPaths::has_project_settings() && p_path.begins_with("res://")) {
				return ProjectPaths::replace_root(p_path, "res://", ProjectPaths::get_resource_path());
			}
		} break;
		case ACCESS_USERDATA: {
			if (p_path.begins_with("user://")) {
				const String data_dir = OS::get_singleton() ? OS::get_singleton()->get_user_data_dir() : String();
				return ProjectPaths::replace_root(p_path, "user://", data_dir);
			}
		} break;
		case ACCESS_FILESYSTEM:
		case ACCESS_MAX:
			break;
	}
	return p_path;
}

int DirAccess::get_current_drive() {
	const String path = get_current_dir().to_lower();
	for (int i = 0; i < get_drive_count(); i++) {
		const String d = get_drive(i).to_lower();
		if (path.begins_with(d)) {
			return i;
		}
	}
	return 0;
}

/* Creation */

DirAccess::CreateFunc DirAccess::get_create_func(AccessType p_access) {
	ERR_FAIL_INDEX_V(p_access, ACCESS_MAX, nullptr);
	return create_func[p_access];
}

Ref<DirAccess> DirAccess::create(AccessType p_access) {
	ERR_FAIL_INDEX_V(p_access, ACCESS_MAX, nullptr);
	if (!create_func[p_access]) {
		return Ref<DirAccess>();
	}

	Ref<DirAccess> da = create_func[p_access]();
	if (da.is_valid()) {
		da->_access_type = p_access;
		if (p_access == ACCESS_RESOURCES) {
			da->change_dir("res://");
		} else if (p_access == ACCESS_USERDATA) {
			da->change_dir("user://");
		}
	}
	return da;
}

Ref<DirAccess> DirAccess::create_for_path(const String &p_path) {
	if (p_path.begins_with("res://")) {
		return create(ACCESS_RESOURCES);
	} else if (p_path.begins_with("user://")) {
		return create(ACCESS_USERDATA);
	}
	return create(ACCESS_FILESYSTEM);
}

Ref<DirAccess> DirAccess::open(const String &p_path, Error *r_error) {
	Ref<DirAccess> da = create_for_path(p_path);
	ERR_FAIL_COND_V_MSG(da.is_null(), nullptr, vformat("Cannot create DirAccess for path '%s'.", p_path));
	const Error err = da->change_dir(p_path);
	if (r_error) {
		*r_error = err;
	}
	if (err != OK) {
		return nullptr;
	}
	return da;
}

Ref<DirAccess> DirAccess::_open(const String &p_path) {
	Error err = OK;
	Ref<DirAccess> da = open(p_path, &err);
	last_dir_open_error = err;
	if (err) {
		return Ref<DirAccess>();
	}
	return da;
}

Error DirAccess::get_open_error() {
	return last_dir_open_error;
}

int DirAccess::_get_drive_count() {
	Ref<DirAccess> d = create(ACCESS_FILESYSTEM);
	ERR_FAIL_COND_V(d.is_null(), 0);
	return d->get_drive_count();
}

String DirAccess::get_drive_name(int p_idx) {
	Ref<DirAccess> d = create(ACCESS_FILESYSTEM);
	ERR_FAIL_COND_V(d.is_null(), String());
	return d->get_drive(p_idx);
}

bool DirAccess::exists(const String &p_dir) {
	Ref<DirAccess> da = create_for_path(p_dir);
	if (da.is_null()) {
		return false;
	}
	return da->change_dir(p_dir) == OK;
}

String DirAccess::get_full_path(const String &p_path, AccessType p_access) {
	Ref<DirAccess> d = create(p_access);
	if (d.is_null()) {
		return p_path;
	}
	d->change_dir(p_path);
	return d->get_current_dir();
}

/* Listing */

String DirAccess::_get_next() {
	String next = get_next();
	while (!next.is_empty() && ((!include_navigational && (next == "." || next == "..")) || (!include_hidden && current_is_hidden()))) {
		next = get_next();
	}
	return next;
}

Vector<String> DirAccess::_get_contents(bool p_directories) {
	Vector<String> ret;
	list_dir_begin();
	String s = _get_next();
	while (!s.is_empty()) {
		if (current_is_dir() == p_directories) {
			ret.push_back(s);
		}
		s = _get_next();
	}
	ret.sort();
	return ret;
}

Vector<String> DirAccess::get_files() {
	return _get_contents(false);
}

Vector<String> DirAccess::get_directories() {
	return _get_contents(true);
}

Vector<String> DirAccess::get_files_at(const String &p_path) {
	Ref<DirAccess> da = open(p_path);
	ERR_FAIL_COND_V_MSG(da.is_null(), Vector<String>(), vformat("Couldn't open directory at path \"%s\".", p_path));
	return da->get_files();
}

Vector<String> DirAccess::get_directories_at(const String &p_path) {
	Ref<DirAccess> da = open(p_path);
	ERR_FAIL_COND_V_MSG(da.is_null(), Vector<String>(), vformat("Couldn't open directory at path \"%s\".", p_path));
	return da->get_directories();
}

/* Recursive operations */

static bool _is_network_share_path(const String &p_path) {
	return p_path.begins_with("//") || p_path.begins_with("\\\\");
}

Error DirAccess::make_dir_recursive(const String &p_dir) {
	if (p_dir.is_empty()) {
		return OK;
	}

	String full_dir;
	if (p_dir.is_relative_path()) {
		full_dir = get_current_dir().path_join(p_dir);
	} else {
		full_dir = p_dir;
	}
	full_dir = full_dir.replace("\\", "/");

	String base;
	if (full_dir.begins_with("res://")) {
		base = "res://";
	} else if (full_dir.begins_with("user://")) {
		base = "user://";
	} else if (_is_network_share_path(full_dir)) {
		int pos = full_dir.find("/", 2);
		ERR_FAIL_COND_V(pos < 0, ERR_INVALID_PARAMETER);
		pos = full_dir.find("/", pos + 1);
		ERR_FAIL_COND_V(pos < 0, ERR_INVALID_PARAMETER);
		base = full_dir.substr(0, pos + 1);
	} else if (full_dir.begins_with("/")) {
		base = "/";
	} else if (full_dir.contains(":/")) {
		base = full_dir.substr(0, full_dir.find(":/") + 2);
	} else {
		ERR_FAIL_V(ERR_INVALID_PARAMETER);
	}

	full_dir = full_dir.substr(base.length()).simplify_path();
	const Vector<String> subdirs = full_dir.split("/");

	String curpath = base;
	for (const String &dir : subdirs) {
		curpath = curpath.path_join(dir);
		const Error err = make_dir(curpath);
		if (err != OK && err != ERR_ALREADY_EXISTS) {
			ERR_FAIL_V_MSG(err, vformat("Could not create directory: '%s'.", curpath));
		}
	}
	return OK;
}

Error DirAccess::erase_contents_recursive() {
	List<String> dirs;
	List<String> files;

	list_dir_begin();
	String n = get_next();
	while (!n.is_empty()) {
		if (n != "." && n != "..") {
			if (current_is_dir() && !is_link(n)) {
				dirs.push_back(n);
			} else {
				files.push_back(n);
			}
		}
		n = get_next();
	}
	list_dir_end();

	for (const String &E : dirs) {
		Error err = change_dir(E);
		if (err != OK) {
			return err;
		}
		err = erase_contents_recursive();
		if (err) {
			change_dir("..");
			return err;
		}
		err = change_dir("..");
		if (err) {
			return err;
		}
		err = remove(get_current_dir().path_join(E));
		if (err) {
			return err;
		}
	}

	for (const String &E : files) {
		const Error err = remove(get_current_dir().path_join(E));
		if (err) {
			return err;
		}
	}
	return OK;
}

Error DirAccess::copy(const String &p_from, const String &p_to, int p_chmod_flags) {
	ERR_FAIL_COND_V_MSG(p_from == p_to, ERR_INVALID_PARAMETER, "Source and destination path are equal.");

	Error err;
	{
		Ref<FileAccess> fsrc = FileAccess::open(p_from, FileAccess::READ, &err);
		ERR_FAIL_COND_V_MSG(err != OK, err, vformat("Failed to open '%s'.", p_from));

		Ref<FileAccess> fdst = FileAccess::open(p_to, FileAccess::WRITE, &err);
		ERR_FAIL_COND_V_MSG(err != OK, err, vformat("Failed to open '%s'.", p_to));

		const uint64_t copy_buffer_limit = 65536;
		fsrc->seek_end(0);
		uint64_t size = fsrc->get_position();
		fsrc->seek(0);
		err = OK;
		LocalVector<uint8_t> buffer;
		buffer.resize((uint32_t)MIN(size, copy_buffer_limit));
		while (size > 0) {
			if (fsrc->get_error() != OK) {
				err = fsrc->get_error();
				break;
			}
			if (fdst->get_error() != OK) {
				err = fdst->get_error();
				break;
			}
			const uint64_t bytes_read = fsrc->get_buffer(buffer.ptr(), MIN(size, copy_buffer_limit));
			if (bytes_read == 0 || bytes_read == UINT64_MAX) {
				err = FAILED;
				break;
			}
			if (!fdst->store_buffer(buffer.ptr(), bytes_read)) {
				err = ERR_FILE_CANT_WRITE;
				break;
			}
			size -= bytes_read;
		}
	}

	if (err == OK && p_chmod_flags != -1) {
		err = FileAccess::set_unix_permissions(p_to, p_chmod_flags);
		if (err == ERR_UNAVAILABLE) {
			err = OK; // No permissions on this platform.
		}
	}
	return err;
}

Error DirAccess::_copy_dir(Ref<DirAccess> &p_target_da, const String &p_to, int p_chmod_flags, bool p_copy_links, int p_depth) {
	List<String> dirs;

	const String curdir = get_current_dir();
	list_dir_begin();
	String n = get_next();
	while (!n.is_empty()) {
		if (n != "." && n != "..") {
			if (p_copy_links && is_link(get_current_dir().path_join(n))) {
				if (p_target_da->create_link(read_link(get_current_dir().path_join(n)), p_to + n) != OK) {
					ERR_PRINT(vformat("Failed to copy symlink \"%s\".", n));
				}
			} else if (current_is_dir()) {
				dirs.push_back(n);
			} else {
				const String &rel_path = n;
				if (!n.is_relative_path()) {
					list_dir_end();
					ERR_FAIL_V_MSG(ERR_BUG, vformat("BUG: \"%s\" is not a relative path.", n));
				}
				const Error err = copy(get_current_dir().path_join(n), p_to + rel_path, p_chmod_flags);
				if (err) {
					list_dir_end();
					ERR_FAIL_V_MSG(err, vformat("Failed to copy file \"%s\".", n));
				}
			}
		}
		n = get_next();
	}
	list_dir_end();

	for (const String &rel_path : dirs) {
		const String source = curdir.path_join(rel_path);
		if (!p_copy_links && is_link(source)) {
			// A link to a directory is copied as the directory it leads to,
			// unless it leads back into the tree being copied.
			String target = read_link(source);
			if (target.is_relative_path()) {
				target = curdir.path_join(target);
			}
			target = target.simplify_path();
			const String here = curdir.simplify_path();
			if (here == target || here.begins_with(target.ends_with("/") ? target : target + "/")) {
				ERR_PRINT(vformat("Skipping symbolic link \"%s\": it leads back into the directory being copied.", rel_path));
				continue;
			}
		}
		if (p_depth >= MAX_COPY_DEPTH) {
			ERR_FAIL_V_MSG(ERR_CYCLIC_LINK, vformat("Directory tree deeper than %d levels at \"%s\"; a link cycle is likely.", MAX_COPY_DEPTH, source));
		}

		const String to_dir = p_to + rel_path;
		if (!p_target_da->dir_exists(to_dir)) {
			const Error err = p_target_da->make_dir(to_dir);
			ERR_FAIL_COND_V_MSG(err != OK, err, vformat("Cannot create directory '%s'.", to_dir));
		}

		Error err = change_dir(rel_path);
		ERR_FAIL_COND_V_MSG(err != OK, err, vformat("Cannot change current directory to '%s'.", rel_path));

		err = _copy_dir(p_target_da, p_to + rel_path + "/", p_chmod_flags, p_copy_links, p_depth + 1);
		if (err) {
			change_dir("..");
			ERR_FAIL_V_MSG(err, "Failed to copy recursively.");
		}
		err = change_dir("..");
		ERR_FAIL_COND_V_MSG(err != OK, err, "Failed to go back.");
	}

	return OK;
}

Error DirAccess::copy_dir(const String &p_from, String p_to, int p_chmod_flags, bool p_copy_links) {
	ERR_FAIL_COND_V_MSG(!dir_exists(p_from), ERR_FILE_NOT_FOUND, "Source directory doesn't exist.");

	Ref<DirAccess> target_da = DirAccess::create_for_path(p_to);
	ERR_FAIL_COND_V_MSG(target_da.is_null(), ERR_CANT_CREATE, vformat("Cannot create DirAccess for path '%s'.", p_to));

	if (!target_da->dir_exists(p_to)) {
		const Error err = target_da->make_dir_recursive(p_to);
		ERR_FAIL_COND_V_MSG(err != OK, err, vformat("Cannot create directory '%s'.", p_to));
	}

	if (!p_to.ends_with("/")) {
		p_to = p_to + "/";
	}

	DirChanger dir_changer(this, p_from);
	return _copy_dir(target_da, p_to, p_chmod_flags, p_copy_links, 0);
}

/* Static forms */

Error DirAccess::make_dir_absolute(const String &p_dir) {
	Ref<DirAccess> d = DirAccess::create_for_path(p_dir);
	ERR_FAIL_COND_V(d.is_null(), ERR_CANT_CREATE);
	return d->make_dir(p_dir);
}

Error DirAccess::make_dir_recursive_absolute(const String &p_dir) {
	Ref<DirAccess> d = DirAccess::create_for_path(p_dir);
	ERR_FAIL_COND_V(d.is_null(), ERR_CANT_CREATE);
	return d->make_dir_recursive(p_dir);
}

bool DirAccess::dir_exists_absolute(const String &p_dir) {
	Ref<DirAccess> d = DirAccess::create_for_path(p_dir);
	if (d.is_null()) {
		return false;
	}
	return d->dir_exists(p_dir);
}

Error DirAccess::remove_absolute(const String &p_path) {
	Ref<DirAccess> d = DirAccess::create_for_path(p_path);
	ERR_FAIL_COND_V(d.is_null(), ERR_CANT_CREATE);
	return d->remove(p_path);
}

Error DirAccess::rename_absolute(const String &p_from, const String &p_to) {
	Ref<DirAccess> d = DirAccess::create(ACCESS_FILESYSTEM);
	ERR_FAIL_COND_V(d.is_null(), ERR_CANT_CREATE);
	return d->rename(ProjectPaths::globalize_path(p_from), ProjectPaths::globalize_path(p_to));
}

Error DirAccess::copy_absolute(const String &p_from, const String &p_to, int p_chmod_flags) {
	Ref<DirAccess> d = DirAccess::create(ACCESS_FILESYSTEM);
	ERR_FAIL_COND_V(d.is_null(), ERR_CANT_CREATE);
	return d->copy(ProjectPaths::globalize_path(p_from), ProjectPaths::globalize_path(p_to), p_chmod_flags);
}

void DirAccess::remove_file_or_error(const String &p_path) {
	Ref<DirAccess> da = create(ACCESS_FILESYSTEM);
	ERR_FAIL_COND(da.is_null());
	if (da->file_exists(p_path)) {
		if (da->remove(p_path) != OK) {
			ERR_FAIL_MSG(vformat("Cannot remove file or directory: '%s'.", p_path));
		}
	} else {
		ERR_FAIL_MSG(vformat("Cannot remove non-existent file or directory: '%s'.", p_path));
	}
}

Error DirAccess::create_file_exclusive(const String &p_path) {
	Ref<DirAccess> da = create_for_path(p_path);
	if (da.is_valid()) {
		const Error err = da->make_file_exclusive(p_path);
		if (err != ERR_UNAVAILABLE) {
			return err;
		}
	}
	Error err = OK;
	Ref<FileAccess> f = FileAccess::open(p_path, FileAccess::WRITE, &err);
	if (f.is_valid()) {
		f->flush();
	}
	return err;
}

/* Temporary directories */

static bool _is_valid_dir_name(const String &p_name) {
	if (p_name.is_empty() || p_name.strip_edges() != p_name) {
		return false;
	}
	static const char32_t invalid[] = { ':', '/', '\\', '?', '*', '"', '|', '%', '<', '>', 0 };
	for (int i = 0; i < p_name.length(); i++) {
		for (int j = 0; invalid[j]; j++) {
			if (p_name[i] == invalid[j]) {
				return false;
			}
		}
	}
	return true;
}

Ref<DirAccess> DirAccess::create_temp(const String &p_prefix, bool p_keep, Error *r_error) {
	const String ERROR_COMMON_PREFIX = "Error while creating temporary directory";
	Error dummy;
	if (!r_error) {
		r_error = &dummy;
	}

	if (!p_prefix.is_empty() && !_is_valid_dir_name(p_prefix)) {
		*r_error = ERR_FILE_BAD_PATH;
		ERR_FAIL_V_MSG(Ref<DirAccess>(), vformat(R"(%s: "%s" is not a valid prefix.)", ERROR_COMMON_PREFIX, p_prefix));
	}

	const String temp_path = OS::get_singleton() ? OS::get_singleton()->get_temp_path() : String("/tmp");
	Error err = OK;
	Ref<DirAccess> dir_access = DirAccess::open(temp_path, &err);
	if (dir_access.is_null()) {
		*r_error = err != OK ? err : ERR_CANT_OPEN;
		ERR_FAIL_V_MSG(Ref<DirAccess>(), vformat(R"(%s: could not open "%s".)", ERROR_COMMON_PREFIX, temp_path));
	}

	uint32_t suffix_i = 0;
	String path;
	while (true) {
		path = _temp_name_stamp() + (suffix_i > 0 ? itos(suffix_i) : "");
		if (!p_prefix.is_empty()) {
			path = p_prefix + "-" + path;
		}
		if (!_is_valid_dir_name(path)) {
			*r_error = ERR_FILE_BAD_PATH;
			return Ref<DirAccess>();
		}
		if (!DirAccess::exists(temp_path.path_join(path))) {
			// mkdir is exclusive and does not follow a link at the name: a
			// name taken in between only moves on to the next candidate.
			err = dir_access->make_dir(path);
			if (err != ERR_ALREADY_EXISTS) {
				break;
			}
		}
		suffix_i += 1;
	}

	if (err != OK) {
		*r_error = err;
		ERR_FAIL_V_MSG(Ref<DirAccess>(), vformat(R"(%s: could not create "%s".)", ERROR_COMMON_PREFIX, temp_path.path_join(path)));
	}

	err = dir_access->change_dir(path);
	if (err != OK) {
		*r_error = err;
		return Ref<DirAccess>();
	}

	dir_access->is_temp_dir = true;
	dir_access->keep_temp_dir = p_keep;
	dir_access->temp_dir_path = dir_access->get_current_dir();

	*r_error = OK;
	return dir_access;
}

Ref<DirAccess> DirAccess::_create_temp(const String &p_prefix, bool p_keep) {
	return create_temp(p_prefix, p_keep, &last_dir_open_error);
}

void DirAccess::_delete_temp() {
	if (!is_temp_dir || keep_temp_dir) {
		return;
	}
	if (!DirAccess::exists(temp_dir_path)) {
		return;
	}

	Error err;
	{
		Ref<DirAccess> dir_access = DirAccess::open(temp_dir_path, &err);
		if (err != OK || dir_access.is_null()) {
			return;
		}
		err = dir_access->erase_contents_recursive();
		if (err != OK) {
			return;
		}
	}
	DirAccess::remove_absolute(temp_dir_path);
}

void DirAccess::_bind_methods() {
	ClassDB::bind_static_method("DirAccess", D_METHOD("open", "path"), &DirAccess::_open);
	ClassDB::bind_static_method("DirAccess", D_METHOD("get_open_error"), &DirAccess::get_open_error);
	ClassDB::bind_static_method("DirAccess", D_METHOD("create_temp", "prefix", "keep"), &DirAccess::_create_temp, DEFVAL(""), DEFVAL(false));

	ClassDB::bind_method(D_METHOD("list_dir_begin"), &DirAccess::list_dir_begin);
	ClassDB::bind_method(D_METHOD("get_next"), &DirAccess::_get_next);
	ClassDB::bind_method(D_METHOD("current_is_dir"), &DirAccess::current_is_dir);
	ClassDB::bind_method(D_METHOD("list_dir_end"), &DirAccess::list_dir_end);
	ClassDB::bind_method(D_METHOD("get_files"), &DirAccess::get_files);
	ClassDB::bind_static_method("DirAccess", D_METHOD("get_files_at", "path"), &DirAccess::get_files_at);
	ClassDB::bind_method(D_METHOD("get_directories"), &DirAccess::get_directories);
	ClassDB::bind_static_method("DirAccess", D_METHOD("get_directories_at", "path"), &DirAccess::get_directories_at);
	ClassDB::bind_static_method("DirAccess", D_METHOD("get_drive_count"), &DirAccess::_get_drive_count);
	ClassDB::bind_static_method("DirAccess", D_METHOD("get_drive_name", "idx"), &DirAccess::get_drive_name);
	ClassDB::bind_method(D_METHOD("get_current_drive"), &DirAccess::get_current_drive);
	ClassDB::bind_method(D_METHOD("change_dir", "to_dir"), &DirAccess::change_dir);
	ClassDB::bind_method(D_METHOD("get_current_dir", "include_drive"), &DirAccess::get_current_dir, DEFVAL(true));
	ClassDB::bind_method(D_METHOD("make_dir", "path"), &DirAccess::make_dir);
	ClassDB::bind_static_method("DirAccess", D_METHOD("make_dir_absolute", "path"), &DirAccess::make_dir_absolute);
	ClassDB::bind_method(D_METHOD("make_dir_recursive", "path"), &DirAccess::make_dir_recursive);
	ClassDB::bind_static_method("DirAccess", D_METHOD("make_dir_recursive_absolute", "path"), &DirAccess::make_dir_recursive_absolute);
	ClassDB::bind_method(D_METHOD("file_exists", "path"), &DirAccess::file_exists);
	ClassDB::bind_method(D_METHOD("dir_exists", "path"), &DirAccess::dir_exists);
	ClassDB::bind_static_method("DirAccess", D_METHOD("dir_exists_absolute", "path"), &DirAccess::dir_exists_absolute);
	ClassDB::bind_method(D_METHOD("get_space_left"), &DirAccess::get_space_left);
	ClassDB::bind_method(D_METHOD("copy", "from", "to", "chmod_flags"), &DirAccess::copy, DEFVAL(-1));
	ClassDB::bind_static_method("DirAccess", D_METHOD("copy_absolute", "from", "to", "chmod_flags"), &DirAccess::copy_absolute, DEFVAL(-1));
	ClassDB::bind_method(D_METHOD("rename", "from", "to"), &DirAccess::rename);
	ClassDB::bind_static_method("DirAccess", D_METHOD("rename_absolute", "from", "to"), &DirAccess::rename_absolute);
	ClassDB::bind_method(D_METHOD("remove", "path"), &DirAccess::remove);
	ClassDB::bind_static_method("DirAccess", D_METHOD("remove_absolute", "path"), &DirAccess::remove_absolute);

	ClassDB::bind_method(D_METHOD("is_link", "path"), &DirAccess::is_link);
	ClassDB::bind_method(D_METHOD("read_link", "path"), &DirAccess::read_link);
	ClassDB::bind_method(D_METHOD("create_link", "source", "target"), &DirAccess::create_link);

	ClassDB::bind_method(D_METHOD("is_bundle", "path"), &DirAccess::is_bundle);

	ClassDB::bind_method(D_METHOD("set_include_navigational", "enable"), &DirAccess::set_include_navigational);
	ClassDB::bind_method(D_METHOD("get_include_navigational"), &DirAccess::get_include_navigational);
	ClassDB::bind_method(D_METHOD("set_include_hidden", "enable"), &DirAccess::set_include_hidden);
	ClassDB::bind_method(D_METHOD("get_include_hidden"), &DirAccess::get_include_hidden);

	ClassDB::bind_method(D_METHOD("get_filesystem_type"), &DirAccess::get_filesystem_type);
	ClassDB::bind_method(D_METHOD("is_case_sensitive", "path"), &DirAccess::is_case_sensitive);
	ClassDB::bind_method(D_METHOD("is_equivalent", "path_a", "path_b"), &DirAccess::is_equivalent);

	ADD_PROPERTY(PropertyInfo(Variant::BOOL, "include_navigational"), "set_include_navigational", "get_include_navigational");
	ADD_PROPERTY(PropertyInfo(Variant::BOOL, "include_hidden"), "set_include_hidden", "get_include_hidden");
}
