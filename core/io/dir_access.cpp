#include "core/io/dir_access.h"

#include "core/error/error_macros.h"
#include "core/io/file_access.h"
#include "core/os/os.h"

DirAccess::CreateFunc DirAccess::create_func[ACCESS_MAX] = {};

String DirAccess::_get_root_path() const {
	switch (_access_type) {
		case ACCESS_RESOURCES:
			return OS::get_singleton() ? OS::get_singleton()->get_resource_dir() : String();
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
			const String resource_path = OS::get_singleton() ? OS::get_singleton()->get_resource_dir() : String();
			if (p_path.begins_with("res://") && !resource_path.is_empty()) {
				return resource_path + p_path.substr(5);
			}
			// Resource paths are translated once the project settings exist.
			return p_path;
		} break;
		case ACCESS_USERDATA: {
			if (p_path.begins_with("user://")) {
				const String data_dir = OS::get_singleton() ? OS::get_singleton()->get_user_data_dir() : String();
				if (!data_dir.is_empty()) {
					return data_dir + p_path.substr(6);
				}
				return p_path.substr(7);
			}
		} break;
		case ACCESS_FILESYSTEM:
		case ACCESS_MAX:
			break;
	}
	return p_path;
}

Ref<DirAccess> DirAccess::create(AccessType p_access) {
	ERR_FAIL_INDEX_V(p_access, ACCESS_MAX, nullptr);
	if (!create_func[p_access]) {
		return Ref<DirAccess>();
	}

	Ref<DirAccess> da = create_func[p_access]();
	if (da.is_valid()) {
		da->_access_type = p_access;

		// Start in the root of the kind.
		if (p_access == ACCESS_RESOURCES) {
			da->change_dir("res://");
		} else if (p_access == ACCESS_USERDATA) {
			da->change_dir("user://");
		}
	}
	return da;
}

Ref<DirAccess> DirAccess::create_for_path(const String &p_path) {
	Ref<DirAccess> da;
	if (p_path.begins_with("res://")) {
		da = create(ACCESS_RESOURCES);
	} else if (p_path.begins_with("user://")) {
		da = create(ACCESS_USERDATA);
	} else {
		da = create(ACCESS_FILESYSTEM);
	}
	return da;
}

Ref<DirAccess> DirAccess::open(const String &p_path, Error *r_error) {
	Ref<DirAccess> da = create_for_path(p_path);
	ERR_FAIL_COND_V_MSG(da.is_null(), nullptr, "Cannot create DirAccess for path '" + p_path + "'.");
	const Error err = da->change_dir(p_path);
	if (r_error) {
		*r_error = err;
	}
	if (err != OK) {
		return nullptr;
	}
	return da;
}

bool DirAccess::exists(const String &p_dir) {
	Ref<DirAccess> da = create_for_path(p_dir);
	if (da.is_null()) {
		return false;
	}
	return da->change_dir(p_dir) == OK;
}

Error DirAccess::make_dir_recursive(const String &p_dir) {
	if (p_dir.length() < 1) {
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
	} else if (full_dir.begins_with("/")) {
		base = "/";
	} else {
		ERR_FAIL_V(ERR_INVALID_PARAMETER);
	}

	full_dir = full_dir.substr(base.length()).simplify_path();

	Vector<String> subdirs = full_dir.split("/");

	String curpath = base;
	for (int i = 0; i < subdirs.size(); i++) {
		curpath = curpath.path_join(subdirs[i]);
		Error err = make_dir(curpath);
		if (err != OK && err != ERR_ALREADY_EXISTS) {
			ERR_FAIL_V_MSG(err, "Could not create directory: '" + curpath + "'.");
		}
	}

	return OK;
}

Error DirAccess::copy(const String &p_from, const String &p_to, int p_chmod_flags) {
	Error err;
	{
		Ref<FileAccess> fsrc = FileAccess::open(p_from, FileAccess::READ, &err);
		ERR_FAIL_COND_V_MSG(err != OK, err, "Failed to open '" + p_from + "'.");

		Ref<FileAccess> fdst = FileAccess::open(p_to, FileAccess::WRITE, &err);
		ERR_FAIL_COND_V_MSG(err != OK, err, "Failed to open '" + p_to + "'.");

		const size_t copy_buffer_limit = 65536;
		fsrc->seek_end(0);
		uint64_t size = fsrc->get_position();
		fsrc->seek(0);
		err = OK;
		Vector<uint8_t> buffer;
		buffer.resize((int64_t)MIN((uint64_t)copy_buffer_limit, size));
		while (size > 0) {
			if (fsrc->get_error() != OK) {
				err = fsrc->get_error();
				break;
			}
			if (fdst->get_error() != OK) {
				err = fdst->get_error();
				break;
			}

			const uint64_t bytes_read = fsrc->get_buffer(buffer.ptrw(), MIN(size, (uint64_t)copy_buffer_limit));
			if (bytes_read == 0) {
				err = ERR_FILE_CANT_READ;
				break;
			}
			if (!fdst->store_buffer(buffer.ptr(), bytes_read)) {
				err = ERR_FILE_CANT_WRITE;
				break;
			}
			size -= bytes_read;
		}
	}

	return err;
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
	Ref<DirAccess> d = DirAccess::create_for_path(p_from);
	ERR_FAIL_COND_V(d.is_null(), ERR_CANT_CREATE);
	return d->rename(p_from, p_to);
}

Error DirAccess::copy_absolute(const String &p_from, const String &p_to, int p_chmod_flags) {
	Ref<DirAccess> d = DirAccess::create_for_path(p_from);
	ERR_FAIL_COND_V(d.is_null(), ERR_CANT_CREATE);
	return d->copy(p_from, p_to, p_chmod_flags);
}
