#include "core/io/resource_format_binary.h"

#include "core/io/dir_access.h"
#include "core/io/file_access.h"
#include "core/io/file_access_compressed.h"
#include "core/io/missing_resource.h"
#include "core/io/project_paths.h"
#include "core/io/resource_uid.h"
#include "core/math/aabb.h"
#include "core/math/basis.h"
#include "core/math/color.h"
#include "core/math/plane.h"
#include "core/math/projection.h"
#include "core/math/quaternion.h"
#include "core/math/rect2.h"
#include "core/math/rect2i.h"
#include "core/math/transform_2d.h"
#include "core/math/transform_3d.h"
#include "core/math/vector2i.h"
#include "core/math/vector3i.h"
#include "core/math/vector4.h"
#include "core/math/vector4i.h"
#include "core/object/class_db.h"
#include "core/object/script_language.h"
#include "core/string/node_path.h"
#include "core/templates/rb_map.h"
#include "core/variant/dictionary.h"
#include "core/variant/variant.h"

#include <cstring>
#include <initializer_list>
#include <type_traits>

namespace {

// Type codes of property values.
enum {
	VARIANT_NIL = 1,
	VARIANT_BOOL = 2,
	VARIANT_INT = 3,
	VARIANT_FLOAT = 4,
	VARIANT_STRING = 5,
	VARIANT_VECTOR2 = 10,
	VARIANT_RECT2 = 11,
	VARIANT_VECTOR3 = 12,
	VARIANT_PLANE = 13,
	VARIANT_QUATERNION = 14,
	VARIANT_AABB = 15,
	VARIANT_BASIS = 16,
	VARIANT_TRANSFORM3D = 17,
	VARIANT_TRANSFORM2D = 18,
	VARIANT_COLOR = 20,
	VARIANT_NODE_PATH = 22,
	VARIANT_RID = 23,
	VARIANT_OBJECT = 24,
	VARIANT_DICTIONARY = 26,
	VARIANT_ARRAY = 30,
	VARIANT_RAW_ARRAY = 31,
	VARIANT_INT32_ARRAY = 32,
	VARIANT_FLOAT32_ARRAY = 33,
	VARIANT_STRING_ARRAY = 34,
	VARIANT_VECTOR3_ARRAY = 35,
	VARIANT_COLOR_ARRAY = 36,
	VARIANT_VECTOR2_ARRAY = 37,
	VARIANT_INT64 = 40,
	VARIANT_DOUBLE = 41,
	VARIANT_CALLABLE = 42,
	VARIANT_SIGNAL = 43,
	VARIANT_STRING_NAME = 44,
	VARIANT_VECTOR2I = 45,
	VARIANT_RECT2I = 46,
	VARIANT_VECTOR3I = 47,
	VARIANT_INT64_ARRAY = 48,
	VARIANT_FLOAT64_ARRAY = 49,
	VARIANT_VECTOR4 = 50,
	VARIANT_VECTOR4I = 51,
	VARIANT_PROJECTION = 52,
	VARIANT_VECTOR4_ARRAY = 53,

	OBJECT_EMPTY = 0,
	OBJECT_EXTERNAL_RESOURCE = 1,
	OBJECT_INTERNAL_RESOURCE = 2,
	OBJECT_EXTERNAL_RESOURCE_INDEX = 3,

	FORMAT_FLAG_NAMED_SCENE_IDS = 1,
	FORMAT_FLAG_UIDS = 2,
	FORMAT_FLAG_REAL_T_IS_DOUBLE = 4,
	FORMAT_FLAG_HAS_SCRIPT_CLASS = 8,

	FORMAT_VERSION = 6,
	ENGINE_MAJOR = 4,
	ENGINE_MINOR = 6,
	RESERVED_FIELDS = 11,
	COMPRESSION_BLOCK_SIZE = 4096,
};

constexpr const char *ENGINE_VERSION_TEXT = "4.6";
// Containers nested deeper than this are refused as damaged data.
constexpr int MAX_NESTING_DEPTH = 512;

Ref<FileAccess> open_compressed_for_writing(const String &p_path, Error *r_error) {
	Ref<FileAccessCompressed> fac;
	fac.instantiate();
	fac->configure("RSCC", Compression::MODE_ZSTD, COMPRESSION_BLOCK_SIZE);
	const Error err = fac->open_internal(p_path, FileAccess::WRITE);
	if (r_error) {
		*r_error = err;
	}
	return err == OK ? Ref<FileAccess>(fac) : Ref<FileAccess>();
}

// Opens the stream behind the magic: the file itself for "RSRC", the
// decompressing view for "RSCC". ERR_FILE_UNRECOGNIZED for anything else.
Error open_stream(Ref<FileAccess> &r_file) {
	uint8_t header[4] = {};
	r_file->get_buffer(header, 4);
	if (memcmp(header, "RSCC", 4) == 0) {
		Ref<FileAccessCompressed> fac;
		fac.instantiate();
		const Error err = fac->open_after_magic(r_file);
		if (err != OK) {
			r_file.unref();
			return err;
		}
		r_file = fac;
		return OK;
	}
	if (memcmp(header, "RSRC", 4) != 0) {
		r_file.unref();
		return ERR_FILE_UNRECOGNIZED;
	}
	return OK;
}

bool version_supported(uint32_t p_major, uint32_t p_format_version) {
	return p_format_version <= FORMAT_VERSION && p_major <= ENGINE_MAJOR;
}

String version_message(const String &p_path, uint32_t p_format, uint32_t p_major, uint32_t p_minor) {
	return vformat("File '%s' can't be loaded, as it uses a format version (%d) or engine version (%d.%d) which are not supported by your engine version (%s).", p_path, p_format, p_major, p_minor, ENGINE_VERSION_TEXT);
}

// Bytes left between the position and the end of the stream.
uint64_t remaining(const Ref<FileAccess> &p_file) {
	const uint64_t len = p_file->get_length();
	const uint64_t pos = p_file->get_position();
	return pos < len ? len - pos : 0;
}

// Reads a counted string whole: false when its length runs past the end.
bool read_counted(const Ref<FileAccess> &p_file, Vector<char> &r_buffer, String &r_text) {
	const uint32_t len = p_file->get_32();
	if (len == 0) {
		r_text = String();
		return true;
	}
	if (len > remaining(p_file)) {
		return false;
	}
	if ((uint32_t)r_buffer.size() < len) {
		r_buffer.resize(len);
	}
	if (p_file->get_buffer((uint8_t *)r_buffer.ptrw(), len) != len) {
		return false;
	}
	r_text = String::utf8(r_buffer.ptr(), len);
	// utf8() stops at the terminating zero, so the text is what precedes it.
	const int zero = r_text.find_char(0);
	if (zero >= 0) {
		r_text = r_text.substr(0, zero);
	}
	return true;
}

void store_counted(const Ref<FileAccess> &p_file, const String &p_text, bool p_bit_on_length = false) {
	const CharString utf8 = p_text.utf8();
	const uint32_t len = uint32_t(utf8.length()) + 1;
	p_file->store_32(p_bit_on_length ? (len | 0x80000000u) : len);
	p_file->store_buffer((const uint8_t *)utf8.get_data(), len);
}

void pad_buffer(const Ref<FileAccess> &p_file, uint32_t p_length) {
	const uint32_t extra = 4 - (p_length % 4);
	if (extra < 4) {
		for (uint32_t i = 0; i < extra; i++) {
			p_file->store_8(0);
		}
	}
}

// Packed numeric payloads: one block when the file's byte order is the
// host's (little-endian), element by element through the typed accessors
// otherwise, so big-endian files read back the values they hold.
template <typename T>
bool read_numbers(const Ref<FileAccess> &p_file, T *r_dst, uint64_t p_count) {
	if (!p_file->is_big_endian()) {
		const uint64_t bytes = p_count * sizeof(T);
		return p_file->get_buffer((uint8_t *)r_dst, bytes) == bytes;
	}
	for (uint64_t i = 0; i < p_count; i++) {
		if constexpr (sizeof(T) == 4) {
			const uint32_t v = p_file->get_32();
			memcpy(&r_dst[i], &v, 4);
		} else {
			const uint64_t v = p_file->get_64();
			memcpy(&r_dst[i], &v, 8);
		}
	}
	return !p_file->eof_reached();
}

template <typename T>
void store_numbers(const Ref<FileAccess> &p_file, const T *p_src, uint64_t p_count) {
	if (!p_file->is_big_endian()) {
		p_file->store_buffer((const uint8_t *)p_src, p_count * sizeof(T));
		return;
	}
	for (uint64_t i = 0; i < p_count; i++) {
		if constexpr (sizeof(T) == 4) {
			uint32_t v;
			memcpy(&v, &p_src[i], 4);
			p_file->store_32(v);
		} else {
			uint64_t v;
			memcpy(&v, &p_src[i], 8);
			p_file->store_64(v);
		}
	}
}

} // namespace

/* Reader */

class ResourceLoaderBinary {
	friend class ResourceFormatLoaderBinary;

	bool translation_remapped = false;
	String local_path;
	String res_path;
	String type;
	Ref<Resource> resource;
	uint32_t ver_format = 0;

	Ref<FileAccess> f;

	uint64_t importmd_ofs = 0;
	ResourceUID::ID uid = ResourceUID::INVALID_ID;

	Vector<char> str_buf;
	List<Ref<Resource>> resource_cache;

	Vector<StringName> string_map;

	bool using_named_scene_ids = false;
	bool using_uids = false;
	String script_class;
	bool use_sub_threads = false;
	float *progress = nullptr;

	struct ExtResource {
		String path;
		String type;
		ResourceUID::ID uid = ResourceUID::INVALID_ID;
		Ref<ResourceLoader::LoadToken> load_token;
	};

	struct IntResource {
		String path;
		uint64_t offset = 0;
	};

	Vector<ExtResource> external_resources;
	Vector<IntResource> internal_resources;
	HashMap<String, Ref<Resource>> internal_index_cache;
	HashMap<String, String> remaps;
	Error error = OK;
	int depth = 0;

	ResourceFormatLoader::CacheMode cache_mode = ResourceFormatLoader::CACHE_MODE_REUSE;
	ResourceFormatLoader::CacheMode cache_mode_for_external = ResourceFormatLoader::CACHE_MODE_REUSE;

	Error _get_string(StringName &r_name);
	Error _get_unicode_string(String &r_text);
	Error _read_ext_resource(Variant &r_v);
	Error _read_reals(real_t *r_dst, uint64_t p_count);
	template <typename T>
	Error _read_packed_numbers(Vector<T> &r_array);
	template <typename T>
	Error _read_packed(Variant &r_v, Vector<T> p_array) {
		const Error err = _read_packed_numbers(p_array);
		r_v = p_array;
		return err;
	}
	// Integer components, in the file's byte order.
	void _read_ints(int32_t *r_dst, int p_count) {
		for (int i = 0; i < p_count; i++) {
			r_dst[i] = int32_t(f->get_32());
		}
	}
	Error _parse_variant(Variant &r_v);

public:
	Error parse_variant(Variant &r_v) {
		if (depth >= MAX_NESTING_DEPTH) {
			ERR_FAIL_V_MSG(ERR_FILE_CORRUPT, vformat("'%s': Values nested too deeply.", local_path));
		}
		depth++;
		const Error err = _parse_variant(r_v);
		depth--;
		return err;
	}

	void set_local_path(const String &p_local_path) { local_path = p_local_path; }
	Ref<Resource> get_resource() { return resource; }
	void set_translation_remapped(bool p_remapped) { translation_remapped = p_remapped; }

	void open(Ref<FileAccess> p_f, bool p_no_resources = false, bool p_keep_uuid_paths = false);
	Error load();
	String recognize(Ref<FileAccess> p_f);
	String recognize_script_class(Ref<FileAccess> p_f);
	void get_dependencies(Ref<FileAccess> p_f, List<String> *p_dependencies, bool p_add_types);
	void get_classes_used(Ref<FileAccess> p_f, HashSet<StringName> *p_classes);

	// Reads the header after the magic up to the version fields; false (the
	// file released) when the version is not supported.
	bool _read_versions(uint32_t &r_major, uint32_t &r_minor);
};

bool ResourceLoaderBinary::_read_versions(uint32_t &r_major, uint32_t &r_minor) {
	const bool big_endian = f->get_32();
	f->get_32(); // Legacy marker of 64-bit reals.
	f->set_big_endian(big_endian);
	r_major = f->get_32();
	r_minor = f->get_32();
	ver_format = f->get_32();
	return version_supported(r_major, ver_format);
}

Error ResourceLoaderBinary::_get_unicode_string(String &r_text) {
	if (!read_counted(f, str_buf, r_text)) {
		ERR_FAIL_V_MSG(ERR_FILE_CORRUPT, vformat("'%s': Text runs past the end of the file.", local_path));
	}
	return OK;
}

Error ResourceLoaderBinary::_get_string(StringName &r_name) {
	const uint32_t id = f->get_32();
	if (id & 0x80000000) {
		String s;
		f->seek(f->get_position() - 4);
		// The inline form is a counted string with bit 31 on its length.
		const uint32_t len = f->get_32() & 0x7FFFFFFF;
		if (len == 0) {
			r_name = StringName();
			return OK;
		}
		if (len > remaining(f)) {
			ERR_FAIL_V_MSG(ERR_FILE_CORRUPT, vformat("'%s': Text runs past the end of the file.", local_path));
		}
		if ((uint32_t)str_buf.size() < len) {
			str_buf.resize(len);
		}
		f->get_buffer((uint8_t *)str_buf.ptrw(), len);
		s = String::utf8(str_buf.ptr(), len);
		const int zero = s.find_char(0);
		r_name = zero >= 0 ? s.substr(0, zero) : s;
		return OK;
	}
	if (id >= (uint32_t)string_map.size()) {
		ERR_FAIL_V_MSG(ERR_FILE_CORRUPT, vformat("'%s': String index %d out of the string table.", local_path, id));
	}
	r_name = string_map[id];
	return OK;
}

Error ResourceLoaderBinary::_read_reals(real_t *r_dst, uint64_t p_count) {
	if (f->real_as_double || f->is_big_endian()) {
		for (uint64_t i = 0; i < p_count; i++) {
			r_dst[i] = f->get_real();
		}
		return f->eof_reached() ? ERR_FILE_CORRUPT : OK;
	}
	return read_numbers(f, r_dst, p_count) ? OK : ERR_FILE_CORRUPT;
}

template <typename T>
Error ResourceLoaderBinary::_read_packed_numbers(Vector<T> &r_array) {
	const uint32_t len = f->get_32();
	ERR_FAIL_COND_V_MSG(uint64_t(len) * sizeof(T) > remaining(f), ERR_FILE_CORRUPT, vformat("'%s': Array runs past the end of the file.", local_path));
	r_array.resize(len);
	if (len == 0) {
		return OK;
	}
	if constexpr (std::is_same_v<T, float> || std::is_same_v<T, double> || std::is_integral_v<T>) {
		return read_numbers(f, r_array.ptrw(), len) ? OK : ERR_FILE_CORRUPT;
	} else {
		// Vectors and colours: their components.
		constexpr int components = sizeof(T) / sizeof(real_t);
		return _read_reals((real_t *)r_array.ptrw(), uint64_t(len) * components);
	}
}

Error ResourceLoaderBinary::_read_ext_resource(Variant &r_v) {
	const uint32_t index = f->get_32();
	if (index >= (uint32_t)external_resources.size()) {
		WARN_PRINT("Broken external resource! (index out of size)");
		r_v = Variant();
		return OK;
	}
	ExtResource &er = external_resources.write[index];
	if (er.load_token.is_null()) {
		r_v = Variant();
		return OK;
	}
	Error err = OK;
	Ref<Resource> loaded = ResourceLoader::_load_complete(*er.load_token.ptr(), &err);
	if (loaded.is_null()) {
		if (ResourceLoader::is_cleaning_tasks()) {
			r_v = Variant();
			return OK;
		}
		if (ResourceLoader::get_abort_on_missing_resources()) {
			error = ERR_FILE_MISSING_DEPENDENCIES;
			ERR_FAIL_V_MSG(error, vformat("Can't load dependency: '%s'.", er.path));
		}
		ResourceLoader::notify_dependency_error(local_path, er.path, er.type);
		r_v = Variant();
		return OK;
	}
	r_v = loaded;
	return OK;
}

Error ResourceLoaderBinary::_parse_variant(Variant &r_v) {
	const uint32_t prop_type = f->get_32();
	if (f->eof_reached()) {
		ERR_FAIL_V_MSG(ERR_FILE_CORRUPT, vformat("Premature end of file (EOF): '%s'.", local_path));
	}
	Error err = OK;

	switch (prop_type) {
		case VARIANT_NIL: {
			r_v = Variant();
		} break;
		case VARIANT_BOOL: {
			r_v = bool(f->get_32());
		} break;
		case VARIANT_INT: {
			r_v = int64_t(int32_t(f->get_32()));
		} break;
		case VARIANT_INT64: {
			r_v = int64_t(f->get_64());
		} break;
		case VARIANT_FLOAT: {
			r_v = double(f->get_real());
		} break;
		case VARIANT_DOUBLE: {
			r_v = f->get_double();
		} break;
		case VARIANT_STRING:
		case VARIANT_STRING_NAME: {
			String s;
			err = _get_unicode_string(s);
			if (prop_type == VARIANT_STRING_NAME) {
				r_v = StringName(s);
			} else {
				r_v = s;
			}
		} break;
		case VARIANT_VECTOR2: {
			real_t c[2];
			_read_reals(c, 2);
			r_v = Vector2(c[0], c[1]);
		} break;
		case VARIANT_VECTOR2I: {
			int32_t c[2];
			_read_ints(c, 2);
			r_v = Vector2i(c[0], c[1]);
		} break;
		case VARIANT_RECT2: {
			real_t c[4];
			_read_reals(c, 4);
			r_v = Rect2(c[0], c[1], c[2], c[3]);
		} break;
		case VARIANT_RECT2I: {
			int32_t c[4];
			_read_ints(c, 4);
			r_v = Rect2i(c[0], c[1], c[2], c[3]);
		} break;
		case VARIANT_VECTOR3: {
			real_t c[3];
			_read_reals(c, 3);
			r_v = Vector3(c[0], c[1], c[2]);
		} break;
		case VARIANT_VECTOR3I: {
			int32_t c[3];
			_read_ints(c, 3);
			r_v = Vector3i(c[0], c[1], c[2]);
		} break;
		case VARIANT_VECTOR4: {
			real_t c[4];
			_read_reals(c, 4);
			r_v = Vector4(c[0], c[1], c[2], c[3]);
		} break;
		case VARIANT_VECTOR4I: {
			int32_t c[4];
			_read_ints(c, 4);
			r_v = Vector4i(c[0], c[1], c[2], c[3]);
		} break;
		case VARIANT_PLANE: {
			real_t c[4];
			_read_reals(c, 4);
			r_v = Plane(Vector3(c[0], c[1], c[2]), c[3]);
		} break;
		case VARIANT_QUATERNION: {
			real_t c[4];
			_read_reals(c, 4);
			r_v = Quaternion(c[0], c[1], c[2], c[3]);
		} break;
		case VARIANT_AABB: {
			real_t c[6];
			_read_reals(c, 6);
			r_v = AABB(Vector3(c[0], c[1], c[2]), Vector3(c[3], c[4], c[5]));
		} break;
		case VARIANT_TRANSFORM2D: {
			real_t c[6];
			_read_reals(c, 6);
			Transform2D v;
			for (int i = 0; i < 3; i++) {
				v.columns[i] = Vector2(c[i * 2], c[i * 2 + 1]);
			}
			r_v = v;
		} break;
		case VARIANT_BASIS: {
			real_t c[9];
			_read_reals(c, 9);
			Basis v;
			for (int i = 0; i < 3; i++) {
				v.rows[i] = Vector3(c[i * 3], c[i * 3 + 1], c[i * 3 + 2]);
			}
			r_v = v;
		} break;
		case VARIANT_TRANSFORM3D: {
			real_t c[12];
			_read_reals(c, 12);
			Transform3D v;
			for (int i = 0; i < 3; i++) {
				v.basis.rows[i] = Vector3(c[i * 3], c[i * 3 + 1], c[i * 3 + 2]);
			}
			v.origin = Vector3(c[9], c[10], c[11]);
			r_v = v;
		} break;
		case VARIANT_PROJECTION: {
			real_t c[16];
			_read_reals(c, 16);
			Projection v;
			for (int i = 0; i < 4; i++) {
				v.columns[i] = Vector4(c[i * 4], c[i * 4 + 1], c[i * 4 + 2], c[i * 4 + 3]);
			}
			r_v = v;
		} break;
		case VARIANT_COLOR: {
			float c[4];
			read_numbers(f, c, 4);
			r_v = Color(c[0], c[1], c[2], c[3]);
		} break;
		case VARIANT_NODE_PATH: {
			Vector<StringName> names;
			Vector<StringName> subnames;
			const int name_count = f->get_16();
			uint32_t subname_count = f->get_16();
			const bool absolute = subname_count & 0x8000;
			subname_count &= 0x7FFF;
			if (ver_format < 3) {
				subname_count++;
			}
			ERR_FAIL_COND_V(uint64_t(name_count + subname_count) * 4 > remaining(f), ERR_FILE_CORRUPT);
			for (int i = 0; i < name_count; i++) {
				StringName name;
				Error err = _get_string(name);
				if (err) {
					return err;
				}
				names.push_back(name);
			}
			for (uint32_t i = 0; i < subname_count; i++) {
				StringName name;
				Error err = _get_string(name);
				if (err) {
					return err;
				}
				subnames.push_back(name);
			}
			r_v = NodePath(names, subnames, absolute);
		} break;
		case VARIANT_RID: {
			r_v = int64_t(f->get_32());
		} break;
		case VARIANT_OBJECT: {
			const uint32_t objtype = f->get_32();
			switch (objtype) {
				case OBJECT_EMPTY: {
					r_v = Variant();
				} break;
				case OBJECT_EXTERNAL_RESOURCE: {
					String exttype;
					String path;
					Error err = _get_unicode_string(exttype);
					if (!err) {
						err = _get_unicode_string(path);
					}
					if (err) {
						return err;
					}
					if (!path.contains("://") && path.is_relative_path()) {
						path = ProjectPaths::localize_path(res_path.get_base_dir().path_join(path).simplify_path());
					}
					if (remaps.find(path)) {
						path = remaps[path];
					}
					Ref<Resource> res = ResourceLoader::load(path, exttype, cache_mode_for_external);
					if (res.is_null()) {
						WARN_PRINT(vformat("Couldn't load resource: %s.", path));
					}
					r_v = res;
				} break;
				case OBJECT_INTERNAL_RESOURCE: {
					const uint32_t index = f->get_32();
					String path;
					if (using_named_scene_ids) {
						ERR_FAIL_INDEX_V((int)index, internal_resources.size(), ERR_PARSE_ERROR);
						path = internal_resources[index].path;
					} else {
						path += res_path + "::" + itos(index);
					}
					HashMap<String, Ref<Resource>>::Iterator E = internal_index_cache.find(path);
					if (!E) {
						WARN_PRINT(vformat("Couldn't load resource (no cache): %s.", path));
						r_v = Variant();
					} else {
						r_v = E->value;
					}
				} break;
				case OBJECT_EXTERNAL_RESOURCE_INDEX: {
					Error err = _read_ext_resource(r_v);
					if (err) {
						return err;
					}
				} break;
				default: {
					ERR_FAIL_V(ERR_FILE_CORRUPT);
				}
			}
		} break;
		case VARIANT_CALLABLE: {
			r_v = Callable();
		} break;
		case VARIANT_SIGNAL: {
			r_v = Signal();
		} break;
		case VARIANT_DICTIONARY: {
			const uint32_t len = f->get_32() & 0x7FFFFFFF;
			// Each key and value takes at least its 4-byte code.
			ERR_FAIL_COND_V(uint64_t(len) * 8 > remaining(f), ERR_FILE_CORRUPT);
			Dictionary d;
			for (uint32_t i = 0; i < len; i++) {
				Variant key;
				Error err = parse_variant(key);
				ERR_FAIL_COND_V_MSG(err, ERR_FILE_CORRUPT, "Error when trying to parse Variant.");
				Variant value;
				err = parse_variant(value);
				ERR_FAIL_COND_V_MSG(err, ERR_FILE_CORRUPT, "Error when trying to parse Variant.");
				d[key] = value;
			}
			r_v = d;
		} break;
		case VARIANT_ARRAY: {
			const uint32_t len = f->get_32() & 0x7FFFFFFF;
			ERR_FAIL_COND_V(uint64_t(len) * 4 > remaining(f), ERR_FILE_CORRUPT);
			Array a;
			a.resize(len);
			for (uint32_t i = 0; i < len; i++) {
				Variant value;
				Error err = parse_variant(value);
				ERR_FAIL_COND_V_MSG(err, ERR_FILE_CORRUPT, "Error when trying to parse Variant.");
				a.set(i, value);
			}
			r_v = a;
		} break;
		case VARIANT_RAW_ARRAY: {
			const uint32_t len = f->get_32();
			ERR_FAIL_COND_V(len > remaining(f), ERR_FILE_CORRUPT);
			Vector<uint8_t> array;
			array.resize(len);
			f->get_buffer(array.ptrw(), len);
			if (len % 4) {
				f->seek(f->get_position() + 4 - (len % 4));
			}
			r_v = array;
		} break;
		case VARIANT_INT32_ARRAY: {
			err = _read_packed(r_v, Vector<int32_t>());
		} break;
		case VARIANT_INT64_ARRAY: {
			err = _read_packed(r_v, Vector<int64_t>());
		} break;
		case VARIANT_FLOAT32_ARRAY: {
			err = _read_packed(r_v, Vector<float>());
		} break;
		case VARIANT_FLOAT64_ARRAY: {
			err = _read_packed(r_v, Vector<double>());
		} break;
		case VARIANT_STRING_ARRAY: {
			const uint32_t len = f->get_32();
			ERR_FAIL_COND_V(uint64_t(len) * 4 > remaining(f), ERR_FILE_CORRUPT);
			Vector<String> array;
			array.resize(len);
			String *w = array.ptrw();
			for (uint32_t i = 0; i < len; i++) {
				Error err = _get_unicode_string(w[i]);
				if (err) {
					return err;
				}
			}
			r_v = array;
		} break;
		case VARIANT_VECTOR2_ARRAY: {
			err = _read_packed(r_v, Vector<Vector2>());
		} break;
		case VARIANT_VECTOR3_ARRAY: {
			err = _read_packed(r_v, Vector<Vector3>());
		} break;
		case VARIANT_VECTOR4_ARRAY: {
			err = _read_packed(r_v, Vector<Vector4>());
		} break;
		case VARIANT_COLOR_ARRAY: {
			// Colours are f32 whatever the width of reals.
			const uint32_t len = f->get_32();
			ERR_FAIL_COND_V(uint64_t(len) * 16 > remaining(f), ERR_FILE_CORRUPT);
			Vector<Color> array;
			array.resize(len);
			if (len && !read_numbers(f, (float *)array.ptrw(), uint64_t(len) * 4)) {
				return ERR_FILE_CORRUPT;
			}
			r_v = array;
		} break;
		default: {
			ERR_FAIL_V(ERR_FILE_CORRUPT);
		}
	}
	if (err) {
		return err;
	}
	// Valid files end with a trailer, so no value reaches the end of the file.
	if (f->eof_reached()) {
		ERR_FAIL_V_MSG(ERR_FILE_CORRUPT, vformat("Premature end of file (EOF): '%s'.", local_path));
	}
	return OK;
}

void ResourceLoaderBinary::open(Ref<FileAccess> p_f, bool p_no_resources, bool p_keep_uuid_paths) {
	error = OK;
	f = p_f;
	Error err = open_stream(f);
	if (err == ERR_FILE_UNRECOGNIZED) {
		error = err;
		ERR_FAIL_MSG(vformat("Unrecognized binary resource file: '%s'.", local_path));
	}
	if (err != OK) {
		error = err;
		ERR_FAIL_MSG(vformat("Failed to open binary resource file: '%s'.", local_path));
	}

	uint32_t ver_major;
	uint32_t ver_minor;
	if (!_read_versions(ver_major, ver_minor)) {
		f.unref();
		error = ERR_FILE_UNRECOGNIZED;
		ERR_FAIL_MSG(version_message(local_path, ver_format, ver_major, ver_minor));
	}

	if (_get_unicode_string(type) != OK) {
		error = ERR_FILE_CORRUPT;
		f.unref();
		return;
	}
	importmd_ofs = f->get_64();
	const uint32_t flags = f->get_32();
	using_named_scene_ids = flags & FORMAT_FLAG_NAMED_SCENE_IDS;
	using_uids = flags & FORMAT_FLAG_UIDS;
	f->real_as_double = flags & FORMAT_FLAG_REAL_T_IS_DOUBLE;

	const uint64_t stored_uid = f->get_64();
	uid = using_uids ? ResourceUID::ID(stored_uid) : ResourceUID::INVALID_ID;

	if (flags & FORMAT_FLAG_HAS_SCRIPT_CLASS) {
		if (_get_unicode_string(script_class) != OK) {
			error = ERR_FILE_CORRUPT;
			f.unref();
			return;
		}
	}

	for (int i = 0; i < RESERVED_FIELDS; i++) {
		f->get_32();
	}

	if (p_no_resources) {
		if (f->eof_reached()) {
			error = ERR_FILE_CORRUPT;
			f.unref();
		}
		return;
	}

	const auto corrupt = [&]() {
		error = ERR_FILE_CORRUPT;
		f.unref();
		ERR_FAIL_MSG(vformat("Premature end of file (EOF): '%s'.", local_path));
	};

	// Every count is checked against the bytes left before anything is sized
	// by it: a string takes at least 4 bytes, an external entry 8, an
	// internal entry 12.
	const uint32_t string_table_size = f->get_32();
	if (uint64_t(string_table_size) * 4 > remaining(f)) {
		corrupt();
		return;
	}
	string_map.resize(string_table_size);
	for (uint32_t i = 0; i < string_table_size; i++) {
		String s;
		if (_get_unicode_string(s) != OK) {
			corrupt();
			return;
		}
		string_map.write[i] = s;
	}

	const uint32_t ext_resources_size = f->get_32();
	if (uint64_t(ext_resources_size) * 8 > remaining(f)) {
		corrupt();
		return;
	}
	external_resources.resize(ext_resources_size);
	for (uint32_t i = 0; i < ext_resources_size; i++) {
		ExtResource &er = external_resources.write[i];
		if (_get_unicode_string(er.type) != OK || _get_unicode_string(er.path) != OK) {
			corrupt();
			return;
		}
		if (using_uids) {
			er.uid = ResourceUID::ID(f->get_64());
			if (!p_keep_uuid_paths && er.uid != ResourceUID::INVALID_ID) {
				ResourceUID *uids = ResourceUID::get_singleton();
				if (uids && uids->has_id(er.uid)) {
					er.path = uids->get_id_path(er.uid);
				} else {
					WARN_PRINT(vformat("'%s': In external resource #%d, invalid UID: '%s' - using text path instead: '%s'.", res_path, i, uids ? uids->id_to_text(er.uid) : String(), er.path));
				}
			}
		}
	}

	const uint32_t int_resources_size = f->get_32();
	if (uint64_t(int_resources_size) * 12 > remaining(f)) {
		corrupt();
		return;
	}
	internal_resources.resize(int_resources_size);
	for (uint32_t i = 0; i < int_resources_size; i++) {
		IntResource &ir = internal_resources.write[i];
		if (_get_unicode_string(ir.path) != OK) {
			corrupt();
			return;
		}
		ir.offset = f->get_64();
	}

	if (f->eof_reached()) {
		corrupt();
	}
}

Error ResourceLoaderBinary::load() {
	if (error != OK) {
		return error;
	}

	for (int i = 0; i < external_resources.size(); i++) {
		ExtResource &er = external_resources.write[i];
		String path = er.path;
		if (remaps.has(path)) {
			path = remaps[path];
		}
		if (!path.contains("://") && path.is_relative_path()) {
			path = ProjectPaths::localize_path(local_path.get_base_dir().path_join(path).simplify_path());
		}
		er.path = path;
		er.load_token = ResourceLoader::_load_start(path, er.type, use_sub_threads ? ResourceLoader::LOAD_THREAD_POOL_SUB_THREADS : ResourceLoader::LOAD_THREAD_CALLER, cache_mode_for_external);
		if (er.load_token.is_null()) {
			if (ResourceLoader::get_abort_on_missing_resources()) {
				error = ERR_FILE_MISSING_DEPENDENCIES;
				ERR_FAIL_V_MSG(error, vformat("Can't load dependency: '%s'.", path));
			}
			ResourceLoader::notify_dependency_error(local_path, path, er.type);
		}
	}

	for (int i = 0; i < internal_resources.size(); i++) {
		const bool main = i == internal_resources.size() - 1;
		String path;
		String id;

		if (!main) {
			path = internal_resources[i].path;
			if (path.begins_with("local://")) {
				path = path.replace_first("local://", "");
				id = path;
				path = res_path + "::" + path;
				internal_resources.write[i].path = path;
			}
			if (cache_mode == ResourceFormatLoader::CACHE_MODE_REUSE) {
				Ref<Resource> cached = ResourceCache::get_ref(path);
				if (cached.is_valid()) {
					error = OK;
					internal_index_cache[path] = cached;
					continue;
				}
			}
		} else {
			if (cache_mode != ResourceFormatLoader::CACHE_MODE_IGNORE && !ResourceCache::has(res_path)) {
				path = res_path;
			}
		}

		const uint64_t offset = internal_resources[i].offset;
		if (offset > f->get_length()) {
			error = ERR_FILE_CORRUPT;
			ERR_FAIL_V_MSG(error, vformat("Premature end of file (EOF): '%s'.", local_path));
		}
		f->seek(offset);

		String t;
		error = _get_unicode_string(t);
		if (error) {
			return error;
		}

		Ref<Resource> res;
		Resource *r = nullptr;
		MissingResource *missing_resource = nullptr;

		if (main) {
			res = ResourceLoader::get_resource_ref_override(local_path);
			r = res.ptr();
		}
		if (!r && cache_mode == ResourceFormatLoader::CACHE_MODE_REPLACE) {
			Ref<Resource> cached = ResourceCache::get_ref(path);
			if (cached.is_valid() && cached->get_class() == t) {
				cached->reset_state();
				res = cached;
				r = res.ptr();
			}
		}

		const bool created = !res.is_valid();
		if (!r) {
			// Only resource classes are instantiated: a file never makes the
			// loader create an arbitrary object.
			const bool is_resource_class = ClassDB::class_exists(t) && ClassDB::is_parent_class(t, "Resource");
			if (ClassDB::class_exists(t) && !is_resource_class) {
				error = ERR_FILE_CORRUPT;
				ERR_FAIL_V_MSG(ERR_FILE_CORRUPT, vformat("'%s': Resource type in resource field not a resource, type is: %s.", local_path, t));
			}
			Object *obj = is_resource_class && ClassDB::can_instantiate(t) ? ClassDB::instantiate(t) : nullptr;
			if (!obj) {
				if (ResourceLoader::is_creating_missing_resources_if_class_unavailable_enabled()) {
					missing_resource = memnew(MissingResource);
					missing_resource->set_original_class(t);
					missing_resource->set_recording_properties(true);
					obj = missing_resource;
				} else {
					error = ERR_FILE_CORRUPT;
					ERR_FAIL_V_MSG(ERR_FILE_CORRUPT, vformat("'%s': Resource of unrecognized type in file: '%s'.", local_path, t));
				}
			}
			r = Object::cast_to<Resource>(obj);
			if (!r) {
				const String obj_class = obj->get_class();
				error = ERR_FILE_CORRUPT;
				memdelete(obj);
				ERR_FAIL_V_MSG(ERR_FILE_CORRUPT, vformat("'%s': Resource type in resource field not a resource, type is: %s.", local_path, obj_class));
			}
			res = Ref<Resource>(r);
		}

		if (created || main) {
			if (!path.is_empty()) {
				if (cache_mode != ResourceFormatLoader::CACHE_MODE_IGNORE) {
					r->set_path(path, cache_mode == ResourceFormatLoader::CACHE_MODE_REPLACE);
				} else {
					r->set_path_cache(path);
				}
			}
			r->set_scene_unique_id(id);
		}

		if (!main) {
			internal_index_cache[path] = res;
		}

		const uint32_t pc = f->get_32();
		if (uint64_t(pc) * 8 > remaining(f)) {
			error = ERR_FILE_CORRUPT;
			ERR_FAIL_V_MSG(error, vformat("Premature end of file (EOF): '%s'.", local_path));
		}

		Dictionary missing_resource_properties;
		for (uint32_t j = 0; j < pc; j++) {
			StringName name;
			error = _get_string(name);
			if (error) {
				return error;
			}
			if (name == StringName()) {
				error = ERR_FILE_CORRUPT;
				ERR_FAIL_V(ERR_FILE_CORRUPT);
			}

			Variant value;
			error = parse_variant(value);
			if (error) {
				return error;
			}

			bool set_valid = true;
			if (value.get_type() == Variant::OBJECT && missing_resource == nullptr && ResourceLoader::is_creating_missing_resources_if_class_unavailable_enabled()) {
				MissingResource *mr = Object::cast_to<MissingResource>(value);
				if (mr) {
					missing_resource_properties[name] = mr;
					set_valid = false;
				}
			}

			if (value.get_type() == Variant::ARRAY) {
				const Array set_array = value;
				bool is_get_valid = false;
				const Variant get_value = res->get(name, &is_get_valid);
				if (is_get_valid && get_value.get_type() == Variant::ARRAY) {
					const Array get_array = get_value;
					if (!set_array.is_same_typed(get_array)) {
						value = Array(set_array, get_array.get_typed_builtin(), get_array.get_typed_class_name(), get_array.get_typed_script());
					}
				}
			}
			if (value.get_type() == Variant::DICTIONARY) {
				const Dictionary set_dict = value;
				bool is_get_valid = false;
				const Variant get_value = res->get(name, &is_get_valid);
				if (is_get_valid && get_value.get_type() == Variant::DICTIONARY) {
					const Dictionary get_dict = get_value;
					if (!set_dict.is_same_typed(get_dict)) {
						value = Dictionary(set_dict, get_dict.get_typed_key_builtin(), get_dict.get_typed_key_class_name(), get_dict.get_typed_key_script(),
								get_dict.get_typed_value_builtin(), get_dict.get_typed_value_class_name(), get_dict.get_typed_value_script());
					}
				}
			}

			if (set_valid) {
				res->set(name, value);
			}
		}

		if (missing_resource) {
			missing_resource->set_recording_properties(false);
		}
		if (!missing_resource_properties.is_empty()) {
			res->set_meta("_missing_resources", missing_resource_properties);
		}
		res->set_edited(false);

		if (progress) {
			*progress = float(i + 1) / float(internal_resources.size());
		}

		resource_cache.push_back(res);

		if (main) {
			f.unref();
			resource = res;
			error = OK;
			return OK;
		}
	}

	return ERR_FILE_EOF;
}

String ResourceLoaderBinary::recognize(Ref<FileAccess> p_f) {
	error = OK;
	f = p_f;
	error = open_stream(f);
	if (error != OK) {
		return String();
	}
	uint32_t ver_major;
	uint32_t ver_minor;
	if (!_read_versions(ver_major, ver_minor)) {
		f.unref();
		return String();
	}
	String t;
	if (_get_unicode_string(t) != OK) {
		return String();
	}
	return t;
}

String ResourceLoaderBinary::recognize_script_class(Ref<FileAccess> p_f) {
	if (recognize(p_f).is_empty() && f.is_null()) {
		return String();
	}
	if (f.is_null()) {
		return String();
	}
	f->get_64(); // Import metadata offset.
	const uint32_t flags = f->get_32();
	f->get_64(); // UID.
	if (!(flags & FORMAT_FLAG_HAS_SCRIPT_CLASS)) {
		return String();
	}
	String s;
	_get_unicode_string(s);
	return s;
}

void ResourceLoaderBinary::get_dependencies(Ref<FileAccess> p_f, List<String> *p_dependencies, bool p_add_types) {
	open(p_f, false, true);
	if (error) {
		return;
	}
	ResourceUID *uids = ResourceUID::get_singleton();
	for (int i = 0; i < external_resources.size(); i++) {
		const ExtResource &er = external_resources[i];
		String dep;
		String fallback_path;
		if (er.uid != ResourceUID::INVALID_ID && uids) {
			dep = uids->id_to_text(er.uid);
			fallback_path = er.path;
		} else {
			dep = er.path;
		}
		if (p_add_types && !er.type.is_empty()) {
			dep += "::" + er.type;
		}
		if (!fallback_path.is_empty()) {
			if (!p_add_types) {
				dep += "::";
			}
			dep += "::" + fallback_path;
		}
		p_dependencies->push_back(dep);
	}
}

void ResourceLoaderBinary::get_classes_used(Ref<FileAccess> p_f, HashSet<StringName> *p_classes) {
	open(p_f, false, true);
	if (error) {
		return;
	}
	for (int i = 0; i < internal_resources.size(); i++) {
		if (internal_resources[i].offset > f->get_length()) {
			continue;
		}
		f->seek(internal_resources[i].offset);
		String t;
		if (_get_unicode_string(t) == OK && f->get_error() == OK && !t.is_empty() && ClassDB::class_exists(t)) {
			p_classes->insert(t);
		}
	}
}

/* Format loader */

Ref<Resource> ResourceFormatLoaderBinary::load(const String &p_path, const String &p_original_path, Error *r_error, bool p_use_sub_threads, float *r_progress, CacheMode p_cache_mode) {
	if (r_error) {
		*r_error = ERR_FILE_CANT_OPEN;
	}
	Error err;
	Ref<FileAccess> f = FileAccess::open(p_path, FileAccess::READ, &err);
	ERR_FAIL_COND_V_MSG(err != OK, Ref<Resource>(), vformat("Cannot open file '%s'.", p_path));

	ResourceLoaderBinary loader;
	switch (p_cache_mode) {
		case CACHE_MODE_IGNORE:
		case CACHE_MODE_REUSE:
		case CACHE_MODE_REPLACE:
			loader.cache_mode = p_cache_mode;
			loader.cache_mode_for_external = CACHE_MODE_REUSE;
			break;
		case CACHE_MODE_IGNORE_DEEP:
			loader.cache_mode = CACHE_MODE_IGNORE;
			loader.cache_mode_for_external = p_cache_mode;
			break;
		case CACHE_MODE_REPLACE_DEEP:
			loader.cache_mode = CACHE_MODE_REPLACE;
			loader.cache_mode_for_external = p_cache_mode;
			break;
	}
	loader.use_sub_threads = p_use_sub_threads;
	loader.progress = r_progress;
	const String path = !p_original_path.is_empty() ? p_original_path : p_path;
	loader.local_path = ProjectPaths::localize_path(path);
	loader.res_path = loader.local_path;
	loader.open(f);

	err = loader.load();
	if (r_error) {
		*r_error = err;
	}
	if (err) {
		return Ref<Resource>();
	}
	return loader.resource;
}

void ResourceFormatLoaderBinary::get_recognized_extensions_for_type(const String &p_type, List<String> *p_extensions) const {
	if (p_type.is_empty()) {
		get_recognized_extensions(p_extensions);
		return;
	}
	if (p_type == "VLExtension") {
		return;
	}
	List<String> extensions;
	ClassDB::get_extensions_for_type(p_type, &extensions);
	extensions.sort();
	for (const String &E : extensions) {
		p_extensions->push_back(E.to_lower());
	}
}

void ResourceFormatLoaderBinary::get_recognized_extensions(List<String> *p_extensions) const {
	List<String> extensions;
	ClassDB::get_resource_base_extensions(&extensions);
	extensions.sort();
	for (const String &E : extensions) {
		p_extensions->push_back(E.to_lower());
	}
}

void ResourceFormatLoaderBinary::get_dependencies(const String &p_path, List<String> *p_dependencies, bool p_add_types) {
	Ref<FileAccess> f = FileAccess::open(p_path, FileAccess::READ);
	ERR_FAIL_COND_MSG(f.is_null(), vformat("Cannot open file '%s'.", p_path));

	ResourceLoaderBinary loader;
	loader.local_path = ProjectPaths::localize_path(p_path);
	loader.res_path = loader.local_path;
	loader.get_dependencies(f, p_dependencies, p_add_types);
}

void ResourceFormatLoaderBinary::get_classes_used(const String &p_path, HashSet<StringName> *r_classes) {
	Ref<FileAccess> f = FileAccess::open(p_path, FileAccess::READ);
	ERR_FAIL_COND_MSG(f.is_null(), vformat("Cannot open file '%s'.", p_path));

	ResourceLoaderBinary loader;
	loader.local_path = ProjectPaths::localize_path(p_path);
	loader.res_path = loader.local_path;
	loader.get_classes_used(f, r_classes);
	// The node types of a scene join once scenes can be loaded here.
}

String ResourceFormatLoaderBinary::get_resource_type(const String &p_path) const {
	Ref<FileAccess> f = FileAccess::open(p_path, FileAccess::READ);
	if (f.is_null()) {
		return String();
	}
	ResourceLoaderBinary loader;
	loader.local_path = ProjectPaths::localize_path(p_path);
	loader.res_path = loader.local_path;
	const String r = loader.recognize(f);
	return ClassDB::get_compatibility_remapped_class(r);
}

String ResourceFormatLoaderBinary::get_resource_script_class(const String &p_path) const {
	Ref<FileAccess> f = FileAccess::open(p_path, FileAccess::READ);
	if (f.is_null()) {
		return String();
	}
	ResourceLoaderBinary loader;
	loader.local_path = ProjectPaths::localize_path(p_path);
	loader.res_path = loader.local_path;
	return loader.recognize_script_class(f);
}

int64_t ResourceFormatLoaderBinary::get_resource_uid(const String &p_path) const {
	const String ext = p_path.get_extension().to_lower();
	if (!ClassDB::is_resource_extension(ext)) {
		return ResourceUID::INVALID_ID;
	}
	Ref<FileAccess> f = FileAccess::open(p_path, FileAccess::READ);
	if (f.is_null()) {
		return ResourceUID::INVALID_ID;
	}
	ResourceLoaderBinary loader;
	loader.local_path = ProjectPaths::localize_path(p_path);
	loader.res_path = loader.local_path;
	loader.open(f, true);
	if (loader.error != OK) {
		return ResourceUID::INVALID_ID;
	}
	return loader.uid;
}

/* Writer */

class ResourceFormatSaverBinaryInstance {
	String local_path;
	String path;

	bool relative_paths = false;
	bool bundle_resources = false;
	bool skip_editor = false;
	bool big_endian = false;
	bool takeover_paths = false;
	HashSet<Ref<Resource>> resource_set;

	struct NonPersistentKey {
		Ref<Resource> base;
		StringName property;
		bool operator<(const NonPersistentKey &p_key) const {
			return base == p_key.base ? property < p_key.property : base < p_key.base;
		}
	};

	RBMap<NonPersistentKey, Variant> non_persistent_map;
	HashMap<StringName, int> string_map;
	Vector<StringName> strings;

	HashMap<Ref<Resource>, int> external_resources;
	List<Ref<Resource>> saved_resources;

	struct Property {
		int name_idx;
		Variant value;
		PropertyInfo pi;
	};

	struct ResourceData {
		String type;
		List<Property> properties;
	};

	void _find_resources(const Variant &p_variant, bool p_main = false);
	int get_string_index(const String &p_string);

public:
	static void write_variant(const Ref<FileAccess> &f, const Variant &p_property, HashMap<Ref<Resource>, int> &resource_map, HashMap<Ref<Resource>, int> &external_resources, HashMap<StringName, int> &string_map, int p_depth = 0);

	Error save(const String &p_path, const Ref<Resource> &p_resource, uint32_t p_flags = 0);
	Error set_uid(const String &p_path, ResourceUID::ID p_uid);
};

namespace {

String resource_get_class(const Ref<Resource> &p_resource) {
	const MissingResource *missing = Object::cast_to<MissingResource>(p_resource.ptr());
	return missing ? missing->get_original_class() : p_resource->get_class();
}

bool skip_save(const Ref<Resource> &p_resource) {
	return p_resource->has_meta("_skip_save_") && bool(p_resource->get_meta("_skip_save_"));
}

void store_reals(const Ref<FileAccess> &p_file, const real_t *p_values, uint64_t p_count) {
	store_numbers(p_file, p_values, p_count);
}

// A packed array: its code, its count, and every number of its elements
// (p_components each).
template <typename T>
void store_packed(const Ref<FileAccess> &p_file, uint32_t p_code, const Vector<T> &p_array, int p_components) {
	p_file->store_32(p_code);
	p_file->store_32(uint32_t(p_array.size()));
	if constexpr (std::is_arithmetic_v<T>) {
		store_numbers(p_file, p_array.ptr(), uint64_t(p_array.size()));
	} else if constexpr (std::is_same_v<T, Color>) {
		store_numbers(p_file, (const float *)p_array.ptr(), uint64_t(p_array.size()) * p_components);
	} else {
		store_reals(p_file, (const real_t *)p_array.ptr(), uint64_t(p_array.size()) * p_components);
	}
}

void store_ints(const Ref<FileAccess> &p_file, std::initializer_list<int32_t> p_values) {
	for (int32_t v : p_values) {
		p_file->store_32(uint32_t(v));
	}
}

} // namespace

void ResourceFormatSaverBinaryInstance::write_variant(const Ref<FileAccess> &f, const Variant &p_property, HashMap<Ref<Resource>, int> &resource_map, HashMap<Ref<Resource>, int> &external_resources, HashMap<StringName, int> &string_map, int p_depth) {
	ERR_FAIL_COND_MSG(p_depth > MAX_NESTING_DEPTH, "Values nested too deeply to save.");
	switch (p_property.get_type()) {
		case Variant::NIL: {
			f->store_32(VARIANT_NIL);
		} break;
		case Variant::BOOL: {
			f->store_32(VARIANT_BOOL);
			f->store_32(bool(p_property) ? 1 : 0);
		} break;
		case Variant::INT: {
			const int64_t val = p_property;
			if (val > 0x7FFFFFFF || val < -(int64_t)0x80000000) {
				f->store_32(VARIANT_INT64);
				f->store_64(uint64_t(val));
			} else {
				f->store_32(VARIANT_INT);
				f->store_32(uint32_t(int32_t(val)));
			}
		} break;
		case Variant::FLOAT: {
			const double d = p_property;
			const float fl = float(d);
			if (double(fl) != d) {
				f->store_32(VARIANT_DOUBLE);
				f->store_double(d);
			} else {
				f->store_32(VARIANT_FLOAT);
				f->store_real(fl);
			}
		} break;
		case Variant::STRING: {
			f->store_32(VARIANT_STRING);
			store_counted(f, p_property);
		} break;
		case Variant::STRING_NAME: {
			f->store_32(VARIANT_STRING_NAME);
			store_counted(f, String(p_property));
		} break;
		case Variant::VECTOR2: {
			f->store_32(VARIANT_VECTOR2);
			const Vector2 v = p_property;
			f->store_real(v.x);
			f->store_real(v.y);
		} break;
		case Variant::VECTOR2I: {
			f->store_32(VARIANT_VECTOR2I);
			const Vector2i v = p_property;
			store_ints(f, { v.x, v.y });
		} break;
		case Variant::RECT2: {
			f->store_32(VARIANT_RECT2);
			const Rect2 v = p_property;
			const real_t c[4] = { v.position.x, v.position.y, v.size.x, v.size.y };
			store_reals(f, c, 4);
		} break;
		case Variant::RECT2I: {
			f->store_32(VARIANT_RECT2I);
			const Rect2i v = p_property;
			store_ints(f, { v.position.x, v.position.y, v.size.x, v.size.y });
		} break;
		case Variant::VECTOR3: {
			f->store_32(VARIANT_VECTOR3);
			const Vector3 v = p_property;
			const real_t c[3] = { v.x, v.y, v.z };
			store_reals(f, c, 3);
		} break;
		case Variant::VECTOR3I: {
			f->store_32(VARIANT_VECTOR3I);
			const Vector3i v = p_property;
			store_ints(f, { v.x, v.y, v.z });
		} break;
		case Variant::VECTOR4: {
			f->store_32(VARIANT_VECTOR4);
			const Vector4 v = p_property;
			const real_t c[4] = { v.x, v.y, v.z, v.w };
			store_reals(f, c, 4);
		} break;
		case Variant::VECTOR4I: {
			f->store_32(VARIANT_VECTOR4I);
			const Vector4i v = p_property;
			store_ints(f, { v.x, v.y, v.z, v.w });
		} break;
		case Variant::PLANE: {
			f->store_32(VARIANT_PLANE);
			const Plane v = p_property;
			const real_t c[4] = { v.normal.x, v.normal.y, v.normal.z, v.d };
			store_reals(f, c, 4);
		} break;
		case Variant::QUATERNION: {
			f->store_32(VARIANT_QUATERNION);
			const Quaternion v = p_property;
			const real_t c[4] = { v.x, v.y, v.z, v.w };
			store_reals(f, c, 4);
		} break;
		case Variant::AABB: {
			f->store_32(VARIANT_AABB);
			const AABB v = p_property;
			const real_t c[6] = { v.position.x, v.position.y, v.position.z, v.size.x, v.size.y, v.size.z };
			store_reals(f, c, 6);
		} break;
		case Variant::TRANSFORM2D: {
			f->store_32(VARIANT_TRANSFORM2D);
			const Transform2D v = p_property;
			const real_t c[6] = { v.columns[0].x, v.columns[0].y, v.columns[1].x, v.columns[1].y, v.columns[2].x, v.columns[2].y };
			store_reals(f, c, 6);
		} break;
		case Variant::BASIS: {
			f->store_32(VARIANT_BASIS);
			const Basis v = p_property;
			real_t c[9];
			for (int i = 0; i < 3; i++) {
				c[i * 3] = v.rows[i].x;
				c[i * 3 + 1] = v.rows[i].y;
				c[i * 3 + 2] = v.rows[i].z;
			}
			store_reals(f, c, 9);
		} break;
		case Variant::TRANSFORM3D: {
			f->store_32(VARIANT_TRANSFORM3D);
			const Transform3D v = p_property;
			real_t c[12];
			for (int i = 0; i < 3; i++) {
				c[i * 3] = v.basis.rows[i].x;
				c[i * 3 + 1] = v.basis.rows[i].y;
				c[i * 3 + 2] = v.basis.rows[i].z;
			}
			c[9] = v.origin.x;
			c[10] = v.origin.y;
			c[11] = v.origin.z;
			store_reals(f, c, 12);
		} break;
		case Variant::PROJECTION: {
			f->store_32(VARIANT_PROJECTION);
			const Projection v = p_property;
			real_t c[16];
			for (int i = 0; i < 4; i++) {
				c[i * 4] = v.columns[i].x;
				c[i * 4 + 1] = v.columns[i].y;
				c[i * 4 + 2] = v.columns[i].z;
				c[i * 4 + 3] = v.columns[i].w;
			}
			store_reals(f, c, 16);
		} break;
		case Variant::COLOR: {
			f->store_32(VARIANT_COLOR);
			const Color v = p_property;
			const float c[4] = { v.r, v.g, v.b, v.a };
			store_numbers(f, c, 4);
		} break;
		case Variant::NODE_PATH: {
			f->store_32(VARIANT_NODE_PATH);
			const NodePath np = p_property;
			f->store_16(uint16_t(np.get_name_count()));
			uint16_t snc = uint16_t(np.get_subname_count());
			if (np.is_absolute()) {
				snc |= 0x8000;
			}
			f->store_16(snc);
			const auto store_name = [&](const StringName &p_name) {
				HashMap<StringName, int>::Iterator E = string_map.find(p_name);
				if (E) {
					f->store_32(uint32_t(E->value));
				} else {
					store_counted(f, p_name, true);
				}
			};
			for (int i = 0; i < np.get_name_count(); i++) {
				store_name(np.get_name(i));
			}
			for (int i = 0; i < np.get_subname_count(); i++) {
				store_name(np.get_subname(i));
			}
		} break;
		case Variant::RID: {
			f->store_32(VARIANT_RID);
			WARN_PRINT("Can't save RIDs.");
			const RID val = p_property;
			f->store_32(uint32_t(val.get_id()));
		} break;
		case Variant::OBJECT: {
			f->store_32(VARIANT_OBJECT);
			Ref<Resource> res = p_property;
			if (res.is_null() || skip_save(res)) {
				f->store_32(OBJECT_EMPTY);
				return;
			}
			HashMap<Ref<Resource>, int>::Iterator I = resource_map.find(res);
			if (I) {
				f->store_32(OBJECT_INTERNAL_RESOURCE);
				f->store_32(uint32_t(I->value));
				return;
			}
			if (res->is_built_in()) {
				f->store_32(OBJECT_EMPTY);
				ERR_FAIL_MSG("Resource was not pre cached for the resource section, most likely due to circular reference.");
			}
			HashMap<Ref<Resource>, int>::Iterator E = external_resources.find(res);
			if (E) {
				f->store_32(OBJECT_EXTERNAL_RESOURCE_INDEX);
				f->store_32(uint32_t(E->value));
				return;
			}
			// A reference back to the file being saved, reported by the walk.
			f->store_32(OBJECT_EMPTY);
		} break;
		case Variant::CALLABLE: {
			f->store_32(VARIANT_CALLABLE);
			WARN_PRINT("Can't save Callables.");
		} break;
		case Variant::SIGNAL: {
			f->store_32(VARIANT_SIGNAL);
			WARN_PRINT("Can't save Signals.");
		} break;
		case Variant::DICTIONARY: {
			f->store_32(VARIANT_DICTIONARY);
			const Dictionary d = p_property;
			f->store_32(uint32_t(d.size()));
			for (const KeyValue<Variant, Variant> &kv : d) {
				write_variant(f, kv.key, resource_map, external_resources, string_map, p_depth + 1);
				write_variant(f, kv.value, resource_map, external_resources, string_map, p_depth + 1);
			}
		} break;
		case Variant::ARRAY: {
			f->store_32(VARIANT_ARRAY);
			const Array a = p_property;
			f->store_32(uint32_t(a.size()));
			for (int i = 0; i < a.size(); i++) {
				write_variant(f, a[i], resource_map, external_resources, string_map, p_depth + 1);
			}
		} break;
		case Variant::PACKED_BYTE_ARRAY: {
			f->store_32(VARIANT_RAW_ARRAY);
			const Vector<uint8_t> arr = p_property;
			const uint32_t len = uint32_t(arr.size());
			f->store_32(len);
			f->store_buffer(arr.ptr(), len);
			pad_buffer(f, len);
		} break;
		case Variant::PACKED_INT32_ARRAY: {
			store_packed(f, VARIANT_INT32_ARRAY, Vector<int32_t>(p_property), 1);
		} break;
		case Variant::PACKED_INT64_ARRAY: {
			store_packed(f, VARIANT_INT64_ARRAY, Vector<int64_t>(p_property), 1);
		} break;
		case Variant::PACKED_FLOAT32_ARRAY: {
			store_packed(f, VARIANT_FLOAT32_ARRAY, Vector<float>(p_property), 1);
		} break;
		case Variant::PACKED_FLOAT64_ARRAY: {
			store_packed(f, VARIANT_FLOAT64_ARRAY, Vector<double>(p_property), 1);
		} break;
		case Variant::PACKED_STRING_ARRAY: {
			f->store_32(VARIANT_STRING_ARRAY);
			const Vector<String> arr = p_property;
			f->store_32(uint32_t(arr.size()));
			for (const String &s : arr) {
				store_counted(f, s);
			}
		} break;
		case Variant::PACKED_VECTOR2_ARRAY: {
			store_packed(f, VARIANT_VECTOR2_ARRAY, Vector<Vector2>(p_property), 2);
		} break;
		case Variant::PACKED_VECTOR3_ARRAY: {
			store_packed(f, VARIANT_VECTOR3_ARRAY, Vector<Vector3>(p_property), 3);
		} break;
		case Variant::PACKED_VECTOR4_ARRAY: {
			store_packed(f, VARIANT_VECTOR4_ARRAY, Vector<Vector4>(p_property), 4);
		} break;
		case Variant::PACKED_COLOR_ARRAY: {
			store_packed(f, VARIANT_COLOR_ARRAY, Vector<Color>(p_property), 4);
		} break;
		default: {
			ERR_FAIL_MSG("Invalid variant.");
		}
	}
}

void ResourceFormatSaverBinaryInstance::_find_resources(const Variant &p_variant, bool p_main) {
	switch (p_variant.get_type()) {
		case Variant::OBJECT: {
			Ref<Resource> res = p_variant;
			if (res.is_null() || external_resources.has(res) || skip_save(res)) {
				return;
			}
			if (!p_main && !bundle_resources && !res->is_built_in()) {
				if (res->get_path() == path) {
					ERR_PRINT(vformat("Circular reference to resource being saved found: '%s' will be null next time it's loaded.", path));
					return;
				}
				const int idx = external_resources.size();
				external_resources[res] = idx;
				return;
			}
			if (resource_set.has(res)) {
				return;
			}
			resource_set.insert(res);

			List<PropertyInfo> property_list;
			res->get_property_list(&property_list);
			for (const PropertyInfo &E : property_list) {
				if (!(E.usage & PROPERTY_USAGE_STORAGE)) {
					continue;
				}
				const Variant value = res->get(E.name);
				if (E.usage & PROPERTY_USAGE_RESOURCE_NOT_PERSISTENT) {
					NonPersistentKey npk;
					npk.base = res;
					npk.property = E.name;
					non_persistent_map[npk] = value;

					Ref<Resource> sres = value;
					if (sres.is_valid()) {
						resource_set.insert(sres);
						saved_resources.push_back(sres);
					}
				} else {
					_find_resources(value);
				}
			}
			saved_resources.push_back(res);
		} break;
		case Variant::ARRAY: {
			const Array varray = p_variant;
			_find_resources(varray.get_typed_script());
			for (int i = 0; i < varray.size(); i++) {
				_find_resources(varray[i]);
			}
		} break;
		case Variant::DICTIONARY: {
			const Dictionary d = p_variant;
			_find_resources(d.get_typed_key_script());
			_find_resources(d.get_typed_value_script());
			for (const KeyValue<Variant, Variant> &kv : d) {
				_find_resources(kv.key);
				_find_resources(kv.value);
			}
		} break;
		case Variant::NODE_PATH: {
			const NodePath np = p_variant;
			for (int i = 0; i < np.get_name_count(); i++) {
				get_string_index(np.get_name(i));
			}
			for (int i = 0; i < np.get_subname_count(); i++) {
				get_string_index(np.get_subname(i));
			}
		} break;
		default: {
		}
	}
}

int ResourceFormatSaverBinaryInstance::get_string_index(const String &p_string) {
	const StringName s = p_string;
	HashMap<StringName, int>::Iterator E = string_map.find(s);
	if (E) {
		return E->value;
	}
	const int idx = strings.size();
	string_map[s] = idx;
	strings.push_back(s);
	return idx;
}

Error ResourceFormatSaverBinaryInstance::save(const String &p_path, const Ref<Resource> &p_resource, uint32_t p_flags) {
	Resource::seed_scene_unique_id(p_path.hash());

	Error err;
	Ref<FileAccess> f;
	if (p_flags & ResourceSaver::FLAG_COMPRESS) {
		f = open_compressed_for_writing(p_path, &err);
	} else {
		f = FileAccess::open(p_path, FileAccess::WRITE, &err);
	}
	ERR_FAIL_COND_V_MSG(err != OK, err, vformat("Cannot create file '%s'.", p_path));

	relative_paths = p_flags & ResourceSaver::FLAG_RELATIVE_PATHS;
	skip_editor = p_flags & ResourceSaver::FLAG_OMIT_EDITOR_PROPERTIES;
	bundle_resources = p_flags & ResourceSaver::FLAG_BUNDLE_RESOURCES;
	big_endian = p_flags & ResourceSaver::FLAG_SAVE_BIG_ENDIAN;
	takeover_paths = p_flags & ResourceSaver::FLAG_REPLACE_SUBRESOURCE_PATHS;
	if (!p_path.begins_with("res://")) {
		takeover_paths = false;
	}
	local_path = p_path.get_base_dir();
	path = ProjectPaths::localize_path(p_path);

	_find_resources(p_resource, true);

	if (!(p_flags & ResourceSaver::FLAG_COMPRESS)) {
		f->store_buffer((const uint8_t *)"RSRC", 4);
	}
	f->store_32(big_endian ? 1 : 0);
	f->store_32(0); // 64-bit reals: never.
	f->set_big_endian(big_endian);
	f->store_32(ENGINE_MAJOR);
	f->store_32(ENGINE_MINOR);
	f->store_32(FORMAT_VERSION);

	if (f->get_error() != OK && f->get_error() != ERR_FILE_EOF) {
		return ERR_CANT_CREATE;
	}

	store_counted(f, resource_get_class(p_resource));
	f->store_64(0); // Import metadata offset.

	String script_class;
	if (p_resource->get_class() != "PackedScene") {
		Ref<Script> s = p_resource->get_script();
		if (s.is_valid()) {
			script_class = s->get_global_name();
		}
	}
	uint32_t format_flags = FORMAT_FLAG_NAMED_SCENE_IDS | FORMAT_FLAG_UIDS;
	if (!script_class.is_empty()) {
		format_flags |= FORMAT_FLAG_HAS_SCRIPT_CLASS;
	}
	f->store_32(format_flags);
	f->store_64(uint64_t(ResourceSaver::get_resource_id_for_path(p_path, true)));
	if (!script_class.is_empty()) {
		store_counted(f, script_class);
	}
	for (int i = 0; i < RESERVED_FIELDS; i++) {
		f->store_32(0);
	}

	List<ResourceData> resources;
	for (const Ref<Resource> &E : saved_resources) {
		ResourceData &rd = resources.push_back(ResourceData())->get();
		rd.type = resource_get_class(E);

		Dictionary missing_resource_properties = E->get_meta("_missing_resources", Dictionary());

		List<PropertyInfo> property_list;
		E->get_property_list(&property_list);
		for (const PropertyInfo &F : property_list) {
			if (!ResourceSaver::is_saved_property(F, missing_resource_properties, skip_editor)) {
				continue;
			}
			Property p;
			p.name_idx = get_string_index(F.name);
			if (F.usage & PROPERTY_USAGE_RESOURCE_NOT_PERSISTENT) {
				NonPersistentKey npk;
				npk.base = E;
				npk.property = F.name;
				if (non_persistent_map.has(npk)) {
					p.value = non_persistent_map[npk];
				}
			} else {
				p.value = E->get(F.name);
			}
			if (F.type == Variant::OBJECT && missing_resource_properties.has(F.name)) {
				Ref<Resource> res = p.value;
				if (res.is_null()) {
					p.value = missing_resource_properties[F.name];
				}
			}
			Variant default_value;
			if (F.name != "script") {
				bool valid = false;
				default_value = ClassDB::class_get_default_property_value(E->get_class_name(), F.name, &valid);
			}
			if (default_value.get_type() != Variant::NIL && bool(Variant::evaluate(Variant::OP_EQUAL, p.value, default_value))) {
				continue;
			}
			p.pi = F;
			rd.properties.push_back(p);
		}
	}

	f->store_32(uint32_t(strings.size()));
	for (int i = 0; i < strings.size(); i++) {
		store_counted(f, strings[i]);
	}

	f->store_32(uint32_t(external_resources.size()));
	Vector<Ref<Resource>> save_order;
	save_order.resize(external_resources.size());
	for (const KeyValue<Ref<Resource>, int> &E : external_resources) {
		save_order.write[E.value] = E.key;
	}
	for (int i = 0; i < save_order.size(); i++) {
		store_counted(f, save_order[i]->get_save_class());
		const String res_path = save_order[i]->get_path();
		store_counted(f, relative_paths ? local_path.path_to_file(res_path) : res_path);
		f->store_64(uint64_t(ResourceSaver::get_resource_id_for_path(res_path, false)));
	}

	f->store_32(uint32_t(saved_resources.size()));

	HashSet<String> used_unique_ids;
	for (Ref<Resource> &r : saved_resources) {
		if (r->is_built_in() && !r->get_scene_unique_id().is_empty()) {
			if (used_unique_ids.has(r->get_scene_unique_id())) {
				r->set_scene_unique_id("");
			} else {
				used_unique_ids.insert(r->get_scene_unique_id());
			}
		}
	}

	HashMap<Ref<Resource>, int> resource_map;
	Vector<uint64_t> ofs_pos;
	int res_index = 0;
	for (Ref<Resource> &r : saved_resources) {
		if (r->is_built_in()) {
			if (r->get_scene_unique_id().is_empty()) {
				String new_id;
				while (true) {
					new_id = resource_get_class(r) + "_" + Resource::generate_scene_unique_id();
					if (!used_unique_ids.has(new_id)) {
						break;
					}
				}
				r->set_scene_unique_id(new_id);
				used_unique_ids.insert(new_id);
			}
			store_counted(f, "local://" + r->get_scene_unique_id());
			if (takeover_paths) {
				r->set_path(p_path + "::" + r->get_scene_unique_id(), true);
			}
			r->set_edited(false);
		} else {
			store_counted(f, r->get_path());
		}
		ofs_pos.push_back(f->get_position());
		f->store_64(0);
		resource_map[r] = res_index++;
	}

	Vector<uint64_t> ofs_table;
	for (const ResourceData &rd : resources) {
		ofs_table.push_back(f->get_position());
		store_counted(f, rd.type);
		f->store_32(uint32_t(rd.properties.size()));
		for (const Property &p : rd.properties) {
			f->store_32(uint32_t(p.name_idx));
			write_variant(f, p.value, resource_map, external_resources, string_map);
		}
	}

	for (int i = 0; i < ofs_table.size(); i++) {
		f->seek(ofs_pos[i]);
		f->store_64(ofs_table[i]);
	}
	f->seek_end();
	f->store_buffer((const uint8_t *)"RSRC", 4);

	if (f->get_error() != OK && f->get_error() != ERR_FILE_EOF) {
		return ERR_CANT_CREATE;
	}
	return OK;
}

/* In-place editing */

namespace {

// Copies a counted string as stored, in the byte orders of both files.
bool copy_counted(const Ref<FileAccess> &p_src, const Ref<FileAccess> &p_dst, Vector<uint8_t> &r_buffer) {
	const uint32_t len = p_src->get_32();
	if (len == 0 || len > remaining(p_src)) {
		return false;
	}
	r_buffer.resize(len);
	if (p_src->get_buffer(r_buffer.ptrw(), len) != len) {
		return false;
	}
	p_dst->store_32(len);
	p_dst->store_buffer(r_buffer.ptr(), len);
	return true;
}

struct TableEdit {
	const char *suffix = ".depren";
	// Dependency renames, old path to new path; null when not renaming.
	const HashMap<String, String> *renames = nullptr;
	// The new header UID; only when changing the UID.
	bool set_uid = false;
	ResourceUID::ID uid = ResourceUID::INVALID_ID;
};

// Copies a binary resource file into a sibling file, changing the header
// and the external table as the edit says and shifting the offsets behind
// the tables by the change in their length; then puts the copy in the place
// of the file. The original stays untouched until the copy is complete.
// ERR_UNAVAILABLE for files of format version 0, which can't be edited.
Error edit_tables(const String &p_path, const TableEdit &p_edit) {
	Error err;
	Ref<FileAccess> src = FileAccess::open(p_path, FileAccess::READ, &err);
	ERR_FAIL_COND_V_MSG(err != OK, ERR_CANT_OPEN, vformat("Cannot open file '%s'.", p_path));

	uint8_t header[4] = {};
	src->get_buffer(header, 4);
	const bool compressed = memcmp(header, "RSCC", 4) == 0;
	if (!compressed && memcmp(header, "RSRC", 4) != 0) {
		if (p_edit.renames) {
			ERR_FAIL_V_MSG(ERR_FILE_UNRECOGNIZED, vformat("Unrecognized binary resource file '%s'.", p_path));
		}
		return ERR_FILE_UNRECOGNIZED;
	}

	const String sibling = p_path + p_edit.suffix;
	Ref<FileAccess> dst;
	if (compressed) {
		Ref<FileAccessCompressed> fac;
		fac.instantiate();
		err = fac->open_after_magic(src);
		ERR_FAIL_COND_V_MSG(err != OK, err, vformat("Cannot open file '%s'.", p_path));
		src = fac;
		dst = open_compressed_for_writing(sibling, &err);
		ERR_FAIL_COND_V_MSG(err != OK, ERR_FILE_CORRUPT, vformat("Cannot create file '%s%s'.", p_path, p_edit.suffix));
	} else {
		dst = FileAccess::open(sibling, FileAccess::WRITE, &err);
		ERR_FAIL_COND_V_MSG(err != OK, ERR_CANT_CREATE, vformat("Cannot create file '%s%s'.", p_path, p_edit.suffix));
		dst->store_buffer((const uint8_t *)"RSRC", 4);
	}

	// From here on a failure drops the unfinished copy.
	const auto fail = [&](Error p_error) {
		dst->close();
		dst.unref();
		DirAccess::remove_absolute(ProjectPaths::globalize_path(sibling));
		return p_error;
	};

	const bool big_endian = src->get_32();
	const uint32_t real_is_double = src->get_32();
	src->set_big_endian(big_endian);
	dst->store_32(big_endian ? 1 : 0);
	dst->store_32(real_is_double ? 1 : 0);
	dst->set_big_endian(big_endian);

	const uint32_t ver_major = src->get_32();
	const uint32_t ver_minor = src->get_32();
	const uint32_t ver_format = src->get_32();
	if (ver_format == 0) {
		return fail(ERR_UNAVAILABLE);
	}
	if (!version_supported(ver_major, ver_format)) {
		fail(ERR_FILE_UNRECOGNIZED);
		ERR_FAIL_V_MSG(ERR_FILE_UNRECOGNIZED, version_message(p_path, ver_format, ver_major, ver_minor));
	}
	dst->store_32(ver_major);
	dst->store_32(ver_minor);
	dst->store_32(ver_format);

	Vector<uint8_t> buffer;
	if (!copy_counted(src, dst, buffer)) {
		return fail(ERR_FILE_CORRUPT);
	}
	const uint64_t md_at = dst->get_position();
	const uint64_t importmd_ofs = src->get_64();
	dst->store_64(0);

	uint32_t flags = src->get_32();
	const bool src_uids = flags & FORMAT_FLAG_UIDS;
	uint64_t header_uid = src->get_64();
	if (p_edit.set_uid) {
		// UIDs come with a UID field in every external entry, added below
		// when the file had none.
		flags |= FORMAT_FLAG_UIDS;
		header_uid = uint64_t(p_edit.uid);
	}
	const bool dst_uids = flags & FORMAT_FLAG_UIDS;
	dst->store_32(flags);
	dst->store_64(header_uid);
	if ((flags & FORMAT_FLAG_HAS_SCRIPT_CLASS) && !copy_counted(src, dst, buffer)) {
		return fail(ERR_FILE_CORRUPT);
	}
	for (int i = 0; i < RESERVED_FIELDS; i++) {
		dst->store_32(src->get_32());
	}

	const uint32_t string_count = src->get_32();
	if (uint64_t(string_count) * 4 > remaining(src)) {
		return fail(ERR_FILE_CORRUPT);
	}
	dst->store_32(string_count);
	for (uint32_t i = 0; i < string_count; i++) {
		if (!copy_counted(src, dst, buffer)) {
			return fail(ERR_FILE_CORRUPT);
		}
	}

	const uint32_t ext_count = src->get_32();
	if (uint64_t(ext_count) * 8 > remaining(src)) {
		return fail(ERR_FILE_CORRUPT);
	}
	dst->store_32(ext_count);
	const String folder = p_path.get_base_dir();
	Vector<char> text_buffer;
	for (uint32_t i = 0; i < ext_count; i++) {
		if (!copy_counted(src, dst, buffer)) {
			return fail(ERR_FILE_CORRUPT);
		}
		String path;
		if (!read_counted(src, text_buffer, path)) {
			return fail(ERR_FILE_CORRUPT);
		}
		ResourceUID::ID uid = src_uids ? ResourceUID::ID(src->get_64()) : ResourceUID::INVALID_ID;
		if (p_edit.renames) {
			ResourceUID *uids = ResourceUID::get_singleton();
			if (uid != ResourceUID::INVALID_ID && uids && uids->has_id(uid)) {
				path = uids->get_id_path(uid);
			}
			String full_path = path;
			const bool relative = !path.begins_with("res://");
			if (relative) {
				full_path = folder.path_join(path).simplify_path();
			}
			if (p_edit.renames->has(full_path)) {
				full_path = (*p_edit.renames)[full_path];
			}
			path = relative ? folder.path_to_file(full_path) : full_path;
			uid = ResourceSaver::get_resource_id_for_path(full_path, false);
		}
		store_counted(dst, path);
		if (dst_uids) {
			dst->store_64(uint64_t(uid));
		}
	}

	const int64_t size_diff = int64_t(dst->get_position()) - int64_t(src->get_position());

	const uint32_t int_count = src->get_32();
	if (uint64_t(int_count) * 12 > remaining(src)) {
		return fail(ERR_FILE_CORRUPT);
	}
	dst->store_32(int_count);
	for (uint32_t i = 0; i < int_count; i++) {
		if (!copy_counted(src, dst, buffer)) {
			return fail(ERR_FILE_CORRUPT);
		}
		dst->store_64(src->get_64() + uint64_t(size_diff));
	}

	buffer.resize(65536);
	while (true) {
		const uint64_t got = src->get_buffer(buffer.ptrw(), buffer.size());
		if (got == 0) {
			break;
		}
		dst->store_buffer(buffer.ptr(), got);
	}
	if (src->get_error() != OK && src->get_error() != ERR_FILE_EOF) {
		return fail(ERR_CANT_CREATE);
	}
	src.unref();

	dst->seek(md_at);
	dst->store_64(p_edit.renames || size_diff != 0 ? importmd_ofs + uint64_t(size_diff) : importmd_ofs);

	if (dst->get_error() != OK && dst->get_error() != ERR_FILE_EOF) {
		return fail(ERR_CANT_CREATE);
	}
	dst->close();
	dst.unref();

	// The copy replaces the file in one step.
	if (DirAccess::rename_absolute(ProjectPaths::globalize_path(sibling), ProjectPaths::globalize_path(p_path)) != OK) {
		DirAccess::remove_absolute(ProjectPaths::globalize_path(sibling));
		return ERR_CANT_CREATE;
	}
	return OK;
}

} // namespace

Error ResourceFormatSaverBinaryInstance::set_uid(const String &p_path, ResourceUID::ID p_uid) {
	TableEdit edit;
	edit.suffix = ".uidren";
	edit.set_uid = true;
	edit.uid = p_uid;
	const Error err = edit_tables(p_path, edit);
	if (err == ERR_UNAVAILABLE) {
		WARN_PRINT(vformat("This file is old, so it does not support UIDs, opening and resaving '%s'.", p_path));
	}
	return err;
}

Error ResourceFormatLoaderBinary::rename_dependencies(const String &p_path, const HashMap<String, String> &p_map) {
	TableEdit edit;
	edit.renames = &p_map;
	const Error err = edit_tables(p_path, edit);
	if (err != ERR_UNAVAILABLE) {
		return err;
	}

	WARN_PRINT(vformat("This file is old, so it can't refactor dependencies, opening and resaving '%s'.", p_path));
	Ref<FileAccess> f = FileAccess::open(p_path, FileAccess::READ);
	ERR_FAIL_COND_V_MSG(f.is_null(), ERR_FILE_CANT_OPEN, vformat("Cannot open file '%s'.", p_path));

	ResourceLoaderBinary loader;
	loader.local_path = ProjectPaths::localize_path(p_path);
	loader.res_path = loader.local_path;
	loader.remaps = p_map;
	loader.open(f);
	ERR_FAIL_COND_V(loader.load() != OK, ERR_FILE_CORRUPT);
	Ref<Resource> res = loader.get_resource();
	ERR_FAIL_COND_V(res.is_null(), ERR_FILE_CORRUPT);
	ERR_FAIL_NULL_V(ResourceFormatSaverBinary::singleton, ERR_UNAVAILABLE);
	return ResourceFormatSaverBinary::singleton->save(res, p_path);
}

/* Format saver */

ResourceFormatSaverBinary *ResourceFormatSaverBinary::singleton = nullptr;

Error ResourceFormatSaverBinary::save(const Ref<Resource> &p_resource, const String &p_path, uint32_t p_flags) {
	const String local_path = ProjectPaths::localize_path(p_path);
	ResourceFormatSaverBinaryInstance saver;
	return saver.save(local_path, p_resource, p_flags);
}

Error ResourceFormatSaverBinary::set_uid(const String &p_path, int64_t p_uid) {
	const String local_path = ProjectPaths::localize_path(p_path);
	ResourceFormatSaverBinaryInstance saver;
	return saver.set_uid(local_path, p_uid);
}

void ResourceFormatSaverBinary::get_recognized_extensions(const Ref<Resource> &p_resource, List<String> *p_extensions) const {
	const String base = p_resource->get_base_extension().to_lower();
	p_extensions->push_back(base);
	if (base != "res") {
		p_extensions->push_back("res");
	}
}

ResourceFormatSaverBinary::ResourceFormatSaverBinary() {
	singleton = this;
}

ResourceFormatSaverBinary::~ResourceFormatSaverBinary() {
	if (singleton == this) {
		singleton = nullptr;
	}
}
