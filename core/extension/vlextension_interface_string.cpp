#include "core/extension/vlextension_interface.h"

#include "core/extension/vlextension.h"
#include "core/extension/vlextension_interface_families.h"
#include "core/io/file_access.h"
#include "core/io/xml_parser.h"
#include "core/object/worker_thread_pool.h"
#include "core/string/string_name.h"
#include "core/string/ustring.h"

#include <cstring>

// Strings and string names; XML, files and the worker pool.

namespace {

String *new_string(VLExtensionUninitializedStringPtr r_dest) {
	return memnew_placement(r_dest, String);
}

// Characters up to the count (negative: no limit), stopping early at a zero.
template <typename C>
int64_t bounded_length(const C *p_contents, int64_t p_count) {
	if (!p_contents) {
		return 0;
	}
	int64_t len = 0;
	while ((p_count < 0 || len < p_count) && p_contents[len] != 0) {
		len++;
	}
	return len;
}

template <typename C>
VLExtensionInterfaceInt copy_out(const C *p_src, int64_t p_len, C *r_text, VLExtensionInterfaceInt p_max_write_length) {
	if (r_text && p_max_write_length > 0) {
		memcpy(r_text, p_src, sizeof(C) * MIN(p_len, p_max_write_length));
	}
	return p_len;
}

} // namespace

static void vlextension_string_new_with_latin1_chars_and_len(VLExtensionUninitializedStringPtr r_dest, const char *p_contents, VLExtensionInterfaceInt p_size) {
	String *dest = new_string(r_dest);
	const int64_t len = bounded_length(p_contents, p_size);
	if (len > 0) {
		dest->append_latin1(Span<char>(p_contents, len));
	}
}

static void vlextension_string_new_with_latin1_chars(VLExtensionUninitializedStringPtr r_dest, const char *p_contents) {
	vlextension_string_new_with_latin1_chars_and_len(r_dest, p_contents, -1);
}

static void vlextension_string_new_with_utf8_chars(VLExtensionUninitializedStringPtr r_dest, const char *p_contents) {
	new_string(r_dest)->append_utf8(p_contents, -1);
}

static void vlextension_string_new_with_utf16_chars(VLExtensionUninitializedStringPtr r_dest, const char16_t *p_contents) {
	new_string(r_dest)->append_utf16(p_contents, -1, true);
}

static void vlextension_string_new_with_utf32_chars_and_len(VLExtensionUninitializedStringPtr r_dest, const char32_t *p_contents, VLExtensionInterfaceInt p_char_count) {
	String *dest = new_string(r_dest);
	const int64_t len = bounded_length(p_contents, p_char_count);
	if (len > 0) {
		dest->append_utf32(Span<char32_t>(p_contents, len));
	}
}

static void vlextension_string_new_with_utf32_chars(VLExtensionUninitializedStringPtr r_dest, const char32_t *p_contents) {
	vlextension_string_new_with_utf32_chars_and_len(r_dest, p_contents, -1);
}

static void vlextension_string_new_with_wide_chars(VLExtensionUninitializedStringPtr r_dest, const wchar_t *p_contents) {
	static_assert(sizeof(wchar_t) == sizeof(char32_t), "Wide characters are 32-bit here.");
	vlextension_string_new_with_utf32_chars_and_len(r_dest, reinterpret_cast<const char32_t *>(p_contents), -1);
}

static void vlextension_string_new_with_wide_chars_and_len(VLExtensionUninitializedStringPtr r_dest, const wchar_t *p_contents, VLExtensionInterfaceInt p_char_count) {
	vlextension_string_new_with_utf32_chars_and_len(r_dest, reinterpret_cast<const char32_t *>(p_contents), p_char_count);
}

static void vlextension_string_new_with_utf8_chars_and_len(VLExtensionUninitializedStringPtr r_dest, const char *p_contents, VLExtensionInterfaceInt p_size) {
	new_string(r_dest)->append_utf8(p_contents, int(p_size));
}

static VLExtensionInterfaceInt vlextension_string_new_with_utf8_chars_and_len2(VLExtensionUninitializedStringPtr r_dest, const char *p_contents, VLExtensionInterfaceInt p_size) {
	return new_string(r_dest)->append_utf8(p_contents, int(p_size));
}

static void vlextension_string_new_with_utf16_chars_and_len(VLExtensionUninitializedStringPtr r_dest, const char16_t *p_contents, VLExtensionInterfaceInt p_char_count) {
	new_string(r_dest)->append_utf16(p_contents, int(p_char_count), true);
}

static VLExtensionInterfaceInt vlextension_string_new_with_utf16_chars_and_len2(VLExtensionUninitializedStringPtr r_dest, const char16_t *p_contents, VLExtensionInterfaceInt p_char_count, VLExtensionInterfaceBool p_default_little_endian) {
	return new_string(r_dest)->append_utf16(p_contents, int(p_char_count), p_default_little_endian);
}

static VLExtensionInterfaceInt vlextension_string_to_latin1_chars(VLExtensionConstStringPtr p_self, char *r_text, VLExtensionInterfaceInt p_max_write_length) {
	const CharString cs = reinterpret_cast<const String *>(p_self)->latin1();
	return copy_out(cs.get_data(), cs.length(), r_text, p_max_write_length);
}

static VLExtensionInterfaceInt vlextension_string_to_utf8_chars(VLExtensionConstStringPtr p_self, char *r_text, VLExtensionInterfaceInt p_max_write_length) {
	const CharString cs = reinterpret_cast<const String *>(p_self)->utf8();
	return copy_out(cs.get_data(), cs.length(), r_text, p_max_write_length);
}

static VLExtensionInterfaceInt vlextension_string_to_utf16_chars(VLExtensionConstStringPtr p_self, char16_t *r_text, VLExtensionInterfaceInt p_max_write_length) {
	const Char16String cs = reinterpret_cast<const String *>(p_self)->utf16();
	return copy_out(cs.get_data(), cs.length(), r_text, p_max_write_length);
}

static VLExtensionInterfaceInt vlextension_string_to_utf32_chars(VLExtensionConstStringPtr p_self, char32_t *r_text, VLExtensionInterfaceInt p_max_write_length) {
	const String *self = reinterpret_cast<const String *>(p_self);
	return copy_out(self->ptr(), self->length(), r_text, p_max_write_length);
}

static VLExtensionInterfaceInt vlextension_string_to_wide_chars(VLExtensionConstStringPtr p_self, wchar_t *r_text, VLExtensionInterfaceInt p_max_write_length) {
	return vlextension_string_to_utf32_chars(p_self, reinterpret_cast<char32_t *>(r_text), p_max_write_length);
}

static char32_t *vlextension_string_operator_index(VLExtensionStringPtr p_self, VLExtensionInterfaceInt p_index) {
	String *self = reinterpret_cast<String *>(p_self);
	if (p_index < 0 || p_index >= self->length()) {
		return nullptr;
	}
	return &self->ptrw()[p_index];
}

static const char32_t *vlextension_string_operator_index_const(VLExtensionConstStringPtr p_self, VLExtensionInterfaceInt p_index) {
	const String *self = reinterpret_cast<const String *>(p_self);
	if (p_index < 0 || p_index >= self->length()) {
		return nullptr;
	}
	return &self->ptr()[p_index];
}

static void vlextension_string_operator_plus_eq_string(VLExtensionStringPtr p_self, VLExtensionConstStringPtr p_b) {
	*reinterpret_cast<String *>(p_self) += *reinterpret_cast<const String *>(p_b);
}

static void vlextension_string_operator_plus_eq_char(VLExtensionStringPtr p_self, char32_t p_b) {
	*reinterpret_cast<String *>(p_self) += p_b;
}

static void vlextension_string_operator_plus_eq_cstr(VLExtensionStringPtr p_self, const char *p_b) {
	*reinterpret_cast<String *>(p_self) += p_b;
}

static void vlextension_string_operator_plus_eq_wcstr(VLExtensionStringPtr p_self, const wchar_t *p_b) {
	*reinterpret_cast<String *>(p_self) += p_b;
}

static void vlextension_string_operator_plus_eq_c32str(VLExtensionStringPtr p_self, const char32_t *p_b) {
	*reinterpret_cast<String *>(p_self) += p_b;
}

static VLExtensionInterfaceInt vlextension_string_resize(VLExtensionStringPtr p_self, VLExtensionInterfaceInt p_length) {
	return reinterpret_cast<String *>(p_self)->resize_uninitialized(p_length);
}

static void vlextension_string_name_new_with_latin1_chars(VLExtensionUninitializedStringNamePtr r_dest, const char *p_contents, VLExtensionInterfaceBool p_is_static) {
	memnew_placement(r_dest, StringName(p_contents, bool(p_is_static)));
}

static void vlextension_string_name_new_with_utf8_chars(VLExtensionUninitializedStringNamePtr r_dest, const char *p_contents) {
	memnew_placement(r_dest, StringName(String::utf8(p_contents)));
}

static void vlextension_string_name_new_with_utf8_chars_and_len(VLExtensionUninitializedStringNamePtr r_dest, const char *p_contents, VLExtensionInterfaceInt p_size) {
	memnew_placement(r_dest, StringName(String::utf8(p_contents, int(p_size))));
}

static VLExtensionInterfaceInt vlextension_xml_parser_open_buffer(VLExtensionObjectPtr p_instance, const uint8_t *p_buffer, size_t p_size) {
	return reinterpret_cast<XMLParser *>(p_instance)->_open_buffer(p_buffer, p_size);
}

static void vlextension_file_access_store_buffer(VLExtensionObjectPtr p_instance, const uint8_t *p_src, uint64_t p_length) {
	reinterpret_cast<FileAccess *>(p_instance)->store_buffer(p_src, p_length);
}

static uint64_t vlextension_file_access_get_buffer(VLExtensionConstObjectPtr p_instance, uint8_t *p_dst, uint64_t p_length) {
	return reinterpret_cast<const FileAccess *>(p_instance)->get_buffer(p_dst, p_length);
}

static int64_t vlextension_worker_thread_pool_add_native_group_task(VLExtensionObjectPtr p_instance, void (*p_func)(void *, uint32_t), void *p_userdata, int32_t p_elements, int32_t p_tasks, VLExtensionInterfaceBool p_high_priority, VLExtensionConstStringPtr p_description) {
	return reinterpret_cast<WorkerThreadPool *>(p_instance)->add_native_group_task(p_func, p_userdata, p_elements, p_tasks, p_high_priority, *reinterpret_cast<const String *>(p_description));
}

static int64_t vlextension_worker_thread_pool_add_native_task(VLExtensionObjectPtr p_instance, void (*p_func)(void *), void *p_userdata, VLExtensionInterfaceBool p_high_priority, VLExtensionConstStringPtr p_description) {
	return reinterpret_cast<WorkerThreadPool *>(p_instance)->add_native_task(p_func, p_userdata, p_high_priority, *reinterpret_cast<const String *>(p_description));
}

void vlextension_setup_string_interface() {
	REGISTER_INTERFACE_FUNC(string_new_with_latin1_chars);
	REGISTER_INTERFACE_FUNC(string_new_with_utf8_chars);
	REGISTER_INTERFACE_FUNC(string_new_with_utf16_chars);
	REGISTER_INTERFACE_FUNC(string_new_with_utf32_chars);
	REGISTER_INTERFACE_FUNC(string_new_with_wide_chars);
	REGISTER_INTERFACE_FUNC(string_new_with_latin1_chars_and_len);
	REGISTER_INTERFACE_FUNC(string_new_with_utf8_chars_and_len);
	REGISTER_INTERFACE_FUNC(string_new_with_utf8_chars_and_len2);
	REGISTER_INTERFACE_FUNC(string_new_with_utf16_chars_and_len);
	REGISTER_INTERFACE_FUNC(string_new_with_utf16_chars_and_len2);
	REGISTER_INTERFACE_FUNC(string_new_with_utf32_chars_and_len);
	REGISTER_INTERFACE_FUNC(string_new_with_wide_chars_and_len);
	REGISTER_INTERFACE_FUNC(string_to_latin1_chars);
	REGISTER_INTERFACE_FUNC(string_to_utf8_chars);
	REGISTER_INTERFACE_FUNC(string_to_utf16_chars);
	REGISTER_INTERFACE_FUNC(string_to_utf32_chars);
	REGISTER_INTERFACE_FUNC(string_to_wide_chars);
	REGISTER_INTERFACE_FUNC(string_operator_index);
	REGISTER_INTERFACE_FUNC(string_operator_index_const);
	REGISTER_INTERFACE_FUNC(string_operator_plus_eq_string);
	REGISTER_INTERFACE_FUNC(string_operator_plus_eq_char);
	REGISTER_INTERFACE_FUNC(string_operator_plus_eq_cstr);
	REGISTER_INTERFACE_FUNC(string_operator_plus_eq_wcstr);
	REGISTER_INTERFACE_FUNC(string_operator_plus_eq_c32str);
	REGISTER_INTERFACE_FUNC(string_resize);
	REGISTER_INTERFACE_FUNC(string_name_new_with_latin1_chars);
	REGISTER_INTERFACE_FUNC(string_name_new_with_utf8_chars);
	REGISTER_INTERFACE_FUNC(string_name_new_with_utf8_chars_and_len);
	REGISTER_INTERFACE_FUNC(xml_parser_open_buffer);
	REGISTER_INTERFACE_FUNC(file_access_store_buffer);
	REGISTER_INTERFACE_FUNC(file_access_get_buffer);
	REGISTER_INTERFACE_FUNC(worker_thread_pool_add_native_group_task);
	REGISTER_INTERFACE_FUNC(worker_thread_pool_add_native_task);
}
