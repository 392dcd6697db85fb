#include "core/io/file_access.h"

#include "core/error/error_macros.h"
#include "core/os/os.h"

FileAccess::CreateFunc FileAccess::create_func[ACCESS_MAX] = {};
bool FileAccess::backup_save = false;

Ref<FileAccess> FileAccess::create(AccessType p_access) {
	ERR_FAIL_INDEX_V(p_access, ACCESS_MAX, nullptr);
	ERR_FAIL_NULL_V(create_func[p_access], nullptr);

	Ref<FileAccess> ret = create_func[p_access]();
	ret->_set_access_type(p_access);
	return ret;
}

Ref<FileAccess> FileAccess::create_for_path(const String &p_path) {
	Ref<FileAccess> ret;
	if (p_path.begins_with("res://") || p_path.begins_with("uid://")) {
		ret = create(ACCESS_RESOURCES);
	} else if (p_path.begins_with("user://")) {
		ret = create(ACCESS_USERDATA);
	} else if (p_path.begins_with("pipe://")) {
		ret = create(ACCESS_PIPE);
	} else {
		ret = create(ACCESS_FILESYSTEM);
	}
	return ret;
}

Ref<FileAccess> FileAccess::open(const String &p_path, int p_mode_flags, Error *r_error) {
	Ref<FileAccess> ret = create_for_path(p_path);
	if (ret.is_null()) {
		if (r_error) {
			*r_error = ERR_FILE_CANT_OPEN;
		}
		return Ref<FileAccess>();
	}
	const Error err = ret->open_internal(p_path, p_mode_flags & ~SKIP_PACK);

	if (r_error) {
		*r_error = err;
	}
	if (err != OK) {
		ret.unref();
	}

	return ret;
}

bool FileAccess::exists(const String &p_name) {
	Ref<FileAccess> f = create_for_path(p_name);
	if (f.is_null()) {
		return false;
	}
	return f->file_exists(p_name);
}

void FileAccess::_set_access_type(AccessType p_access) {
	_access_type = p_access;
}

String FileAccess::fix_path(const String &p_path) const {
	// Internal paths use forward slashes.
	String r_path = p_path.replace("\\", "/");

	switch (_access_type) {
		case ACCESS_RESOURCES: {
			// Resource paths are translated once the project settings exist.
		} break;
		case ACCESS_USERDATA: {
			if (r_path.begins_with("user://")) {
				const String data_dir = OS::get_singleton() ? OS::get_singleton()->get_user_data_dir() : String();
				if (!data_dir.is_empty()) {
					return r_path.replace("user:/", data_dir);
				}
				return r_path.replace("user://", "");
			}
		} break;
		case ACCESS_PIPE:
		case ACCESS_FILESYSTEM:
		case ACCESS_MAX:
			break;
	}

	return r_path;
}

uint8_t FileAccess::get_8() const {
	uint8_t data = 0;
	get_buffer(&data, sizeof(uint8_t));
	return data;
}

String FileAccess::get_line() const {
	Vector<uint8_t> line;
	while (true) {
		const uint8_t c = get_8();
		if (eof_reached() || c == '\n' || c == '\0') {
			break;
		}
		if (c != '\r') {
			line.push_back(c);
		}
	}
	if (line.is_empty()) {
		return String();
	}
	return String::utf8((const char *)line.ptr(), line.size());
}

String FileAccess::get_as_utf8_string(bool p_skip_cr) const {
	Vector<uint8_t> sourcef;
	const uint64_t len = get_length();
	sourcef.resize(len + 1);

	uint8_t *w = sourcef.ptrw();
	const uint64_t r = get_buffer(w, len);
	w[r] = 0;

	String s = String::utf8((const char *)w, (int)r);
	if (p_skip_cr) {
		s = s.remove_char('\r');
	}
	return s;
}

bool FileAccess::store_string(const String &p_string) {
	if (p_string.is_empty()) {
		return true;
	}

	const CharString cs = p_string.utf8();
	return store_buffer((const uint8_t *)cs.ptr(), cs.length());
}

bool FileAccess::store_line(const String &p_line) {
	return store_string(p_line) && store_buffer((const uint8_t *)"\n", 1);
}

String FileAccess::get_file_as_string(const String &p_path, Error *r_error) {
	Error err = OK;
	Ref<FileAccess> f = open(p_path, READ, &err);
	if (r_error) {
		*r_error = err;
	}
	if (f.is_null()) {
		return String();
	}
	return f->get_as_utf8_string();
}
