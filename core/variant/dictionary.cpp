#include "core/variant/dictionary.h"

#include "core/io/resource.h"
#include "core/object/script_language.h"
#include "core/templates/hash_map.h"
#include "core/templates/hashfuncs.h"
#include "core/variant/container_type_validate.h"
#include "core/variant/variant.h"
#include "core/variant/variant_internal.h"

#include <atomic>
#include <cstring>

struct DictionaryPrivate {
	SafeRefCount refcount;
	Variant *read_only = nullptr; // Scratch value that read-only accessors hand out copies through.
	HashMap<Variant, Variant, HashMapHasherDefault, StringLikeVariantComparator> variant_map;
	ContainerTypeValidate typed_key;
	ContainerTypeValidate typed_value;
	Variant *typed_fallback = nullptr; // Handed out by operator[] for keys that fail the key check.
	// The entry found last, so that repeated reads and writes of one key skip
	// hashing and probing. A hit is confirmed against the live key; the address
	// is dropped before anything can free entries (elements never move otherwise).
	std::atomic<KeyValue<Variant, Variant> *> last_found{ nullptr };

	void forget_last_found() {
		last_found.store(nullptr, std::memory_order_relaxed);
	}
};

// Keys whose equality implies equal hashes, so a match with the remembered
// entry is the entry the table would find.
static _FORCE_INLINE_ bool _same_key(const Variant &p_stored, const Variant &p_key) {
	const Variant::Type type = p_key.get_type();
	if (p_stored.get_type() != type) {
		return false;
	}
	if (type == Variant::INT) {
		return *VariantInternal::get_int(&p_stored) == *VariantInternal::get_int(&p_key);
	}
	if (type == Variant::STRING) {
		// Copies of one text share their characters.
		const String &stored = *VariantInternal::get_string(&p_stored);
		const String &key = *VariantInternal::get_string(&p_key);
		return stored.ptr() == key.ptr() || stored == key;
	}
	return type == Variant::STRING_NAME && *VariantInternal::get_string_name(&p_stored) == *VariantInternal::get_string_name(&p_key);
}

// The stored value of a key (already checked against the key type), or null.
static _FORCE_INLINE_ Variant *_find_value(DictionaryPrivate *p_dict, const Variant &p_key) {
	KeyValue<Variant, Variant> *last = p_dict->last_found.load(std::memory_order_acquire);
	if (last && _same_key(last->key, p_key)) {
		return &last->value;
	}
	HashMap<Variant, Variant, HashMapHasherDefault, StringLikeVariantComparator>::Iterator E = p_dict->variant_map.find(p_key);
	if (!E) {
		return nullptr;
	}
	KeyValue<Variant, Variant> *found = &(*E);
	p_dict->last_found.store(found, std::memory_order_release);
	return &found->value;
}

// The default value of a container's value type.
static Variant _type_default(Variant::Type p_type) {
	Variant v;
	VariantInternal::initialize(&v, p_type);
	return v;
}

// Whether the record's check would pass the value unchanged: an untyped side,
// or a value of exactly the built-in type. Such a value is used as it is,
// without the checked copy; every other value takes the checked path.
static _FORCE_INLINE_ bool _passes_as_is(const ContainerTypeValidate &p_type, const Variant &p_value) {
	return p_type.type == Variant::NIL || (p_type.type == p_value.get_type() && p_type.type != Variant::OBJECT);
}

Dictionary::ConstIterator Dictionary::begin() const {
	return _p->variant_map.begin();
}

Dictionary::ConstIterator Dictionary::end() const {
	return _p->variant_map.end();
}

LocalVector<Variant> Dictionary::get_key_list() const {
	LocalVector<Variant> keys;
	keys.reserve(_p->variant_map.size());
	for (const KeyValue<Variant, Variant> &E : _p->variant_map) {
		keys.push_back(E.key);
	}
	return keys;
}

Variant Dictionary::get_key_at_index(int p_index) const {
	int index = 0;
	for (const KeyValue<Variant, Variant> &E : _p->variant_map) {
		if (index == p_index) {
			return E.key;
		}
		index++;
	}
	return Variant();
}

Variant Dictionary::get_value_at_index(int p_index) const {
	int index = 0;
	for (const KeyValue<Variant, Variant> &E : _p->variant_map) {
		if (index == p_index) {
			return E.value;
		}
		index++;
	}
	return Variant();
}

// The scratch handed out for a key that fails the key check, reset to the value type's default.
static Variant &_fallback_value(DictionaryPrivate *p_dict) {
	if (unlikely(!p_dict->typed_fallback)) {
		p_dict->typed_fallback = memnew(Variant);
	}
	*p_dict->typed_fallback = _type_default(p_dict->typed_value.type);
	return *p_dict->typed_fallback;
}

// The writable slot of a checked key: a copy in the scratch when read-only,
// otherwise the stored value, added with the value type's default when new.
static Variant &_writable_slot(DictionaryPrivate *p_dict, const Variant &p_key) {
	if (unlikely(p_dict->read_only)) {
		const Variant *value = _find_value(p_dict, p_key);
		if (likely(value)) {
			*p_dict->read_only = *value;
		} else {
			*p_dict->read_only = _type_default(p_dict->typed_value.type);
		}
		return *p_dict->read_only;
	}
	Variant *existing = _find_value(p_dict, p_key);
	if (existing) {
		return *existing;
	}
	const uint32_t old_size = p_dict->variant_map.size();
	Variant &value = p_dict->variant_map[p_key];
	if (p_dict->variant_map.size() > old_size && p_dict->typed_value.type != Variant::NIL) {
		value = _type_default(p_dict->typed_value.type);
	}
	return value;
}

Variant &Dictionary::operator[](const Variant &p_key) {
	if (likely(_passes_as_is(_p->typed_key, p_key))) {
		return _writable_slot(_p, p_key);
	}
	Variant key = p_key;
	if (unlikely(!_p->typed_key.validate(key, "use `operator[]`"))) {
		return _fallback_value(_p);
	}
	return _writable_slot(_p, key);
}

const Variant &Dictionary::operator[](const Variant &p_key) const {
	static Variant empty;
	Variant checked;
	const Variant *key = &p_key;
	if (unlikely(!_passes_as_is(_p->typed_key, p_key))) {
		checked = p_key;
		if (unlikely(!_p->typed_key.validate(checked, "use `operator[]`"))) {
			return _fallback_value(_p);
		}
		key = &checked;
	}
	const Variant *value = _find_value(_p, *key);
	ERR_FAIL_COND_V_MSG(!value, empty, vformat("Bug: Dictionary::operator[] used when there was no value for the given key \"%s\". Please report.", key->operator String()));
	return *value;
}

const Variant *Dictionary::getptr(const Variant &p_key) const {
	if (likely(_passes_as_is(_p->typed_key, p_key))) {
		return _find_value(_p, p_key);
	}
	Variant key = p_key;
	if (unlikely(!_p->typed_key.validate(key, "getptr"))) {
		return nullptr;
	}
	return _find_value(_p, key);
}

Variant *Dictionary::getptr(const Variant &p_key) {
	Variant *value;
	if (likely(_passes_as_is(_p->typed_key, p_key))) {
		value = _find_value(_p, p_key);
	} else {
		Variant key = p_key;
		if (unlikely(!_p->typed_key.validate(key, "getptr"))) {
			return nullptr;
		}
		value = _find_value(_p, key);
	}
	if (value == nullptr) {
		return nullptr;
	}
	if (unlikely(_p->read_only != nullptr)) {
		*_p->read_only = *value;
		return _p->read_only;
	}
	return value;
}

Variant Dictionary::get_valid(const Variant &p_key) const {
	if (likely(_passes_as_is(_p->typed_key, p_key))) {
		const Variant *value = _find_value(_p, p_key);
		return value ? *value : Variant();
	}
	Variant key = p_key;
	ERR_FAIL_COND_V(!_p->typed_key.validate(key, "get_valid"), Variant());
	const Variant *value = _find_value(_p, key);
	return value ? *value : Variant();
}

Variant Dictionary::get(const Variant &p_key, const Variant &p_default) const {
	if (likely(_passes_as_is(_p->typed_key, p_key))) {
		const Variant *result = _find_value(_p, p_key);
		return result ? *result : p_default;
	}
	Variant key = p_key;
	ERR_FAIL_COND_V(!_p->typed_key.validate(key, "get"), p_default);
	const Variant *result = getptr(key);
	if (!result) {
		return p_default;
	}

	return *result;
}

Variant Dictionary::get_or_add(const Variant &p_key, const Variant &p_default) {
	Variant key = p_key;
	ERR_FAIL_COND_V(!_p->typed_key.validate(key, "get"), p_default);
	const Variant *result = getptr(key);
	if (!result) {
		Variant value = p_default;
		ERR_FAIL_COND_V(!_p->typed_value.validate(value, "add"), value);
		operator[](key) = value;
		return value;
	}
	return *result;
}

bool Dictionary::set(const Variant &p_key, const Variant &p_value) {
	ERR_FAIL_COND_V_MSG(_p->read_only, false, "Dictionary is in read-only state.");
	if (likely(_passes_as_is(_p->typed_key, p_key) && _passes_as_is(_p->typed_value, p_value))) {
		Variant *existing = _find_value(_p, p_key);
		if (existing && !Variant::needs_deinit[existing->get_type()] && !Variant::needs_deinit[p_value.get_type()]) {
			memcpy((void *)existing, (const void *)&p_value, sizeof(Variant)); // Neither owns anything.
		} else if (existing) {
			*existing = p_value;
		} else {
			_p->variant_map[p_key] = p_value;
		}
		return true;
	}
	Variant key = p_key;
	ERR_FAIL_COND_V(!_p->typed_key.validate(key, "set"), false);
	Variant value = p_value;
	ERR_FAIL_COND_V(!_p->typed_value.validate(value, "set"), false);
	_p->variant_map[key] = value;
	return true;
}

int Dictionary::size() const {
	return _p->variant_map.size();
}

bool Dictionary::is_empty() const {
	return !_p->variant_map.size();
}

bool Dictionary::has(const Variant &p_key) const {
	if (likely(_passes_as_is(_p->typed_key, p_key))) {
		return _find_value(_p, p_key) != nullptr;
	}
	Variant key = p_key;
	ERR_FAIL_COND_V(!_p->typed_key.validate(key, "use 'has'"), false);
	return _find_value(_p, key) != nullptr;
}

bool Dictionary::has_all(const Array &p_keys) const {
	for (int i = 0; i < p_keys.size(); i++) {
		const Variant &element = p_keys[i];
		if (likely(_passes_as_is(_p->typed_key, element))) {
			if (!_p->variant_map.has(element)) {
				return false;
			}
			continue;
		}
		Variant key = element;
		ERR_FAIL_COND_V(!_p->typed_key.validate(key, "use 'has_all'"), false);
		if (!_p->variant_map.has(key)) {
			return false;
		}
	}
	return true;
}

Variant Dictionary::find_key(const Variant &p_value) const {
	Variant checked;
	const Variant *value = &p_value;
	if (unlikely(!_passes_as_is(_p->typed_value, p_value))) {
		checked = p_value;
		ERR_FAIL_COND_V(!_p->typed_value.validate(checked, "find_key"), Variant());
		value = &checked;
	}

	for (const KeyValue<Variant, Variant> &E : _p->variant_map) {
		if (E.value == *value) {
			return E.key;
		}
	}

	return Variant();
}

bool Dictionary::erase(const Variant &p_key) {
	if (likely(_passes_as_is(_p->typed_key, p_key))) {
		ERR_FAIL_COND_V_MSG(_p->read_only, false, "Dictionary is in read-only state.");
		_p->forget_last_found();
		return _p->variant_map.erase(p_key);
	}
	Variant key = p_key;
	ERR_FAIL_COND_V(!_p->typed_key.validate(key, "erase"), false);
	ERR_FAIL_COND_V_MSG(_p->read_only, false, "Dictionary is in read-only state.");
	_p->forget_last_found();
	return _p->variant_map.erase(key);
}

bool Dictionary::operator==(const Dictionary &p_dictionary) const {
	return recursive_equal(p_dictionary, 0);
}

bool Dictionary::operator!=(const Dictionary &p_dictionary) const {
	return !recursive_equal(p_dictionary, 0);
}

bool Dictionary::recursive_equal(const Dictionary &p_dictionary, int recursion_count) const {
	if (_p == p_dictionary._p) {
		return true;
	}
	if (_p->variant_map.size() != p_dictionary._p->variant_map.size()) {
		return false;
	}

	if (unlikely(recursion_count > Variant::MAX_RECURSION)) {
		ERR_PRINT("Max recursion reached");
		return true;
	}
	recursion_count++;
	for (const KeyValue<Variant, Variant> &this_E : _p->variant_map) {
		HashMap<Variant, Variant, HashMapHasherDefault, StringLikeVariantComparator>::ConstIterator other_E(p_dictionary._p->variant_map.find(this_E.key));
		if (!other_E || !this_E.value.hash_compare(other_E->value, recursion_count, false)) {
			return false;
		}
	}
	return true;
}

void Dictionary::_ref(const Dictionary &p_from) const {
	if (!p_from._p->refcount.ref()) {
		return;
	}
	if (p_from._p == _p) {
		_p->refcount.unref();
		return;
	}
	if (_p) {
		_unref();
	}
	_p = p_from._p;
}

void Dictionary::reserve(int p_new_capacity) {
	ERR_FAIL_COND_MSG(_p->read_only, "Dictionary is in read-only state.");
	ERR_FAIL_COND_MSG(p_new_capacity < 0, "New capacity must be non-negative.");
	_p->variant_map.reserve(p_new_capacity);
}

void Dictionary::clear() {
	ERR_FAIL_COND_MSG(_p->read_only, "Dictionary is in read-only state.");
	_p->forget_last_found();
	_p->variant_map.clear();
	_p->forget_last_found();
}

struct _DictionaryVariantSort {
	_FORCE_INLINE_ bool operator()(const KeyValue<Variant, Variant> &p_l, const KeyValue<Variant, Variant> &p_r) const {
		bool valid = false;
		Variant res;
		Variant::evaluate(Variant::OP_LESS, p_l.key, p_r.key, res, valid);
		if (!valid) {
			res = false;
		}
		return res;
	}
};

void Dictionary::sort() {
	ERR_FAIL_COND_MSG(_p->read_only, "Dictionary is in read-only state.");
	_p->variant_map.sort_custom<_DictionaryVariantSort>();
}

void Dictionary::merge(const Dictionary &p_dictionary, bool p_overwrite) {
	ERR_FAIL_COND_MSG(_p->read_only, "Dictionary is in read-only state.");
	for (const KeyValue<Variant, Variant> &E : p_dictionary._p->variant_map) {
		if (likely(_passes_as_is(_p->typed_key, E.key) && _passes_as_is(_p->typed_value, E.value))) {
			if (p_overwrite || !_p->variant_map.has(E.key)) {
				_writable_slot(_p, E.key) = E.value;
			}
			continue;
		}
		Variant key = E.key;
		Variant value = E.value;
		ERR_FAIL_COND(!_p->typed_key.validate(key, "merge"));
		ERR_FAIL_COND(!_p->typed_value.validate(value, "merge"));
		if (p_overwrite || !has(key)) {
			operator[](key) = value;
		}
	}
}

Dictionary Dictionary::merged(const Dictionary &p_dictionary, bool p_overwrite) const {
	Dictionary ret = duplicate();
	ret.merge(p_dictionary, p_overwrite);
	return ret;
}

void Dictionary::_unref() const {
	ERR_FAIL_NULL(_p);
	if (_p->refcount.unref()) {
		if (_p->read_only) {
			memdelete(_p->read_only);
		}
		if (_p->typed_fallback) {
			memdelete(_p->typed_fallback);
		}
		memdelete(_p);
	}
	_p = nullptr;
}

uint32_t Dictionary::hash() const {
	return recursive_hash(0);
}

uint32_t Dictionary::recursive_hash(int recursion_count) const {
	if (unlikely(recursion_count > Variant::MAX_RECURSION)) {
		ERR_PRINT("Max recursion reached");
		return 0;
	}

	uint32_t h = hash_murmur3_one_32(Variant::DICTIONARY);

	recursion_count++;
	for (const KeyValue<Variant, Variant> &E : _p->variant_map) {
		h = hash_murmur3_one_32(E.key.recursive_hash(recursion_count), h);
		h = hash_murmur3_one_32(E.value.recursive_hash(recursion_count), h);
	}

	return hash_fmix32(h);
}

Array Dictionary::keys() const {
	Array varr;
	if (is_typed_key()) {
		varr.set_typed(get_typed_key_builtin(), get_typed_key_class_name(), get_typed_key_script());
	}
	if (_p->variant_map.is_empty()) {
		return varr;
	}

	varr.resize(size());

	int i = 0;
	for (const KeyValue<Variant, Variant> &E : _p->variant_map) {
		varr[i] = E.key;
		i++;
	}

	return varr;
}

Array Dictionary::values() const {
	Array varr;
	if (is_typed_value()) {
		varr.set_typed(get_typed_value_builtin(), get_typed_value_class_name(), get_typed_value_script());
	}
	if (_p->variant_map.is_empty()) {
		return varr;
	}

	varr.resize(size());

	int i = 0;
	for (const KeyValue<Variant, Variant> &E : _p->variant_map) {
		varr[i] = E.value;
		i++;
	}

	return varr;
}

void Dictionary::assign(const Dictionary &p_dictionary) {
	const ContainerTypeValidate &typed_key = _p->typed_key;
	const ContainerTypeValidate &typed_key_source = p_dictionary._p->typed_key;
	const ContainerTypeValidate &typed_value = _p->typed_value;
	const ContainerTypeValidate &typed_value_source = p_dictionary._p->typed_value;

	if ((typed_key == typed_key_source || typed_key.type == Variant::NIL || (typed_key_source.type == Variant::OBJECT && typed_key.can_reference(typed_key_source))) &&
			(typed_value == typed_value_source || typed_value.type == Variant::NIL || (typed_value_source.type == Variant::OBJECT && typed_value.can_reference(typed_value_source)))) {
		_p->forget_last_found();
		_p->variant_map = p_dictionary._p->variant_map;
		_p->forget_last_found();
		return;
	}

	int size = p_dictionary._p->variant_map.size();
	HashMap<Variant, Variant, HashMapHasherDefault, StringLikeVariantComparator> variant_map = HashMap<Variant, Variant, HashMapHasherDefault, StringLikeVariantComparator>(size);

	Vector<Variant> key_array;
	key_array.resize(size);
	Variant *key_data = key_array.ptrw();

	Vector<Variant> value_array;
	value_array.resize(size);
	Variant *value_data = value_array.ptrw();

	if (typed_key == typed_key_source || typed_key.type == Variant::NIL || (typed_key_source.type == Variant::OBJECT && typed_key.can_reference(typed_key_source))) {
		int i = 0;
		for (const KeyValue<Variant, Variant> &E : p_dictionary._p->variant_map) {
			const Variant *key = &E.key;
			key_data[i++] = *key;
		}
	} else if ((typed_key_source.type == Variant::NIL && typed_key.type == Variant::OBJECT) || (typed_key_source.type == Variant::OBJECT && typed_key_source.can_reference(typed_key))) {
		int i = 0;
		for (const KeyValue<Variant, Variant> &E : p_dictionary._p->variant_map) {
			const Variant *key = &E.key;
			if (key->get_type() != Variant::NIL && (key->get_type() != Variant::OBJECT || !typed_key.validate_object(*key, "assign"))) {
				ERR_FAIL_MSG(vformat("Unable to convert key from \"%s\" to \"%s\".", Variant::get_type_name(key->get_type()), Variant::get_type_name(typed_key.type)));
			}
			key_data[i++] = *key;
		}
	} else if (typed_key.type == Variant::OBJECT || typed_key_source.type == Variant::OBJECT) {
		ERR_FAIL_MSG(vformat(R"(Cannot assign contents of "Dictionary[%s, %s]" to "Dictionary[%s, %s]".)", Variant::get_type_name(typed_key_source.type), Variant::get_type_name(typed_value_source.type),
				Variant::get_type_name(typed_key.type), Variant::get_type_name(typed_value.type)));
	} else if (typed_key_source.type == Variant::NIL && typed_key.type != Variant::OBJECT) {
		int i = 0;
		for (const KeyValue<Variant, Variant> &E : p_dictionary._p->variant_map) {
			const Variant *key = &E.key;
			if (key->get_type() == typed_key.type) {
				key_data[i++] = *key;
				continue;
			}
			if (!Variant::can_convert_strict(key->get_type(), typed_key.type)) {
				ERR_FAIL_MSG(vformat("Unable to convert key from \"%s\" to \"%s\".", Variant::get_type_name(key->get_type()), Variant::get_type_name(typed_key.type)));
			}
			Callable::CallError ce;
			Variant::construct(typed_key.type, key_data[i++], &key, 1, ce);
			ERR_FAIL_COND_MSG(ce.error, vformat("Unable to convert key from \"%s\" to \"%s\".", Variant::get_type_name(key->get_type()), Variant::get_type_name(typed_key.type)));
		}
	} else if (Variant::can_convert_strict(typed_key_source.type, typed_key.type)) {
		int i = 0;
		for (const KeyValue<Variant, Variant> &E : p_dictionary._p->variant_map) {
			const Variant *key = &E.key;
			Callable::CallError ce;
			Variant::construct(typed_key.type, key_data[i++], &key, 1, ce);
			ERR_FAIL_COND_MSG(ce.error, vformat("Unable to convert key from \"%s\" to \"%s\".", Variant::get_type_name(key->get_type()), Variant::get_type_name(typed_key.type)));
		}
	} else {
		ERR_FAIL_MSG(vformat(R"(Cannot assign contents of "Dictionary[%s, %s]" to "Dictionary[%s, %s].)", Variant::get_type_name(typed_key_source.type), Variant::get_type_name(typed_value_source.type),
				Variant::get_type_name(typed_key.type), Variant::get_type_name(typed_value.type)));
	}

	if (typed_value == typed_value_source || typed_value.type == Variant::NIL || (typed_value_source.type == Variant::OBJECT && typed_value.can_reference(typed_value_source))) {
		int i = 0;
		for (const KeyValue<Variant, Variant> &E : p_dictionary._p->variant_map) {
			const Variant *value = &E.value;
			value_data[i++] = *value;
		}
	} else if (((typed_value_source.type == Variant::NIL && typed_value.type == Variant::OBJECT) || (typed_value_source.type == Variant::OBJECT && typed_value_source.can_reference(typed_value)))) {
		int i = 0;
		for (const KeyValue<Variant, Variant> &E : p_dictionary._p->variant_map) {
			const Variant *value = &E.value;
			if (value->get_type() != Variant::NIL && (value->get_type() != Variant::OBJECT || !typed_value.validate_object(*value, "assign"))) {
				ERR_FAIL_MSG(vformat(R"(Unable to convert value at key "%s" from "%s" to "%s".)", key_data[i].operator String(), Variant::get_type_name(value->get_type()), Variant::get_type_name(typed_value.type)));
			}
			value_data[i++] = *value;
		}
	} else if (typed_value.type == Variant::OBJECT || typed_value_source.type == Variant::OBJECT) {
		ERR_FAIL_MSG(vformat(R"(Cannot assign contents of "Dictionary[%s, %s]" to "Dictionary[%s, %s]".)", Variant::get_type_name(typed_key_source.type), Variant::get_type_name(typed_value_source.type),
				Variant::get_type_name(typed_key.type), Variant::get_type_name(typed_value.type)));
	} else if (typed_value_source.type == Variant::NIL && typed_value.type != Variant::OBJECT) {
		int i = 0;
		for (const KeyValue<Variant, Variant> &E : p_dictionary._p->variant_map) {
			const Variant *value = &E.value;
			if (value->get_type() == typed_value.type) {
				value_data[i++] = *value;
				continue;
			}
			if (!Variant::can_convert_strict(value->get_type(), typed_value.type)) {
				ERR_FAIL_MSG(vformat(R"(Unable to convert value at key "%s" from "%s" to "%s".)", key_data[i].operator String(), Variant::get_type_name(value->get_type()), Variant::get_type_name(typed_value.type)));
			}
			Callable::CallError ce;
			Variant::construct(typed_value.type, value_data[i], &value, 1, ce);
			ERR_FAIL_COND_MSG(ce.error, vformat(R"(Unable to convert value at key "%s" from "%s" to "%s".)", key_data[i].operator String(), Variant::get_type_name(value->get_type()), Variant::get_type_name(typed_value.type)));
			i++;
		}
	} else if (Variant::can_convert_strict(typed_value_source.type, typed_value.type)) {
		int i = 0;
		for (const KeyValue<Variant, Variant> &E : p_dictionary._p->variant_map) {
			const Variant *value = &E.value;
			Callable::CallError ce;
			Variant::construct(typed_value.type, value_data[i], &value, 1, ce);
			ERR_FAIL_COND_MSG(ce.error, vformat(R"(Unable to convert value at key "%s" from "%s" to "%s".)", key_data[i].operator String(), Variant::get_type_name(value->get_type()), Variant::get_type_name(typed_value.type)));
			i++;
		}
	} else {
		ERR_FAIL_MSG(vformat(R"(Cannot assign contents of "Dictionary[%s, %s]" to "Dictionary[%s, %s].)", Variant::get_type_name(typed_key_source.type), Variant::get_type_name(typed_value_source.type),
				Variant::get_type_name(typed_key.type), Variant::get_type_name(typed_value.type)));
	}

	for (int i = 0; i < size; i++) {
		variant_map.insert(key_data[i], value_data[i]);
	}

	_p->forget_last_found();
	_p->variant_map = variant_map;
	_p->forget_last_found();
}

const Variant *Dictionary::next(const Variant *p_key) const {
	if (p_key == nullptr) {
		if (_p->variant_map.begin()) {
			return &_p->variant_map.begin()->key;
		}
		return nullptr;
	}
	HashMap<Variant, Variant, HashMapHasherDefault, StringLikeVariantComparator>::Iterator E;
	if (likely(_passes_as_is(_p->typed_key, *p_key))) {
		E = _p->variant_map.find(*p_key);
	} else {
		Variant key = *p_key;
		ERR_FAIL_COND_V(!_p->typed_key.validate(key, "next"), nullptr);
		E = _p->variant_map.find(key);
	}

	if (!E) {
		return nullptr;
	}

	++E;

	if (E) {
		return &E->key;
	}

	return nullptr;
}

Dictionary Dictionary::duplicate(bool p_deep) const {
	return recursive_duplicate(p_deep, RESOURCE_DEEP_DUPLICATE_NONE, 0);
}

Dictionary Dictionary::duplicate_deep(ResourceDeepDuplicateMode p_deep_subresources_mode) const {
	return recursive_duplicate(true, p_deep_subresources_mode, 0);
}

void Dictionary::make_read_only() {
	if (_p->read_only == nullptr) {
		_p->read_only = memnew(Variant);
	}
}

bool Dictionary::is_read_only() const {
	return _p->read_only != nullptr;
}

Dictionary Dictionary::recursive_duplicate(bool p_deep, ResourceDeepDuplicateMode p_deep_subresources_mode, int recursion_count) const {
	Dictionary n;
	n._p->typed_key = _p->typed_key;
	n._p->typed_value = _p->typed_value;

	if (recursion_count > Variant::MAX_RECURSION) {
		ERR_PRINT("Max recursion reached");
		return n;
	}

	n.reserve(_p->variant_map.size());

	if (p_deep) {
		recursion_count++;
		for (const KeyValue<Variant, Variant> &E : _p->variant_map) {
			Variant value = E.value.recursive_duplicate(true, p_deep_subresources_mode, recursion_count);
			Variant key = E.key.recursive_duplicate(true, p_deep_subresources_mode, recursion_count);
			n[key] = value;
		}
		// The outermost container ends the resource duplication session.
		if (recursion_count == 1) {
			Resource::_teardown_duplicate_from_variant();
		}
	} else {
		for (const KeyValue<Variant, Variant> &E : _p->variant_map) {
			n[E.key] = E.value;
		}
	}

	return n;
}

void Dictionary::set_typed(const ContainerType &p_key_type, const ContainerType &p_value_type) {
	set_typed(p_key_type.builtin_type, p_key_type.class_name, p_key_type.script, p_value_type.builtin_type, p_value_type.class_name, p_value_type.script);
}

void Dictionary::set_typed(uint32_t p_key_type, const StringName &p_key_class_name, const Variant &p_key_script, uint32_t p_value_type, const StringName &p_value_class_name, const Variant &p_value_script) {
	ERR_FAIL_COND_MSG(_p->read_only, "Dictionary is in read-only state.");
	ERR_FAIL_COND_MSG(_p->variant_map.size() > 0, "Type can only be set when dictionary is empty.");
	ERR_FAIL_COND_MSG(_p->refcount.get() > 1, "Type can only be set when dictionary has no more than one user.");
	ERR_FAIL_COND_MSG(_p->typed_key.type != Variant::NIL || _p->typed_value.type != Variant::NIL, "Type can only be set once.");
	ERR_FAIL_COND_MSG((p_key_class_name != StringName() && p_key_type != Variant::OBJECT) || (p_value_class_name != StringName() && p_value_type != Variant::OBJECT), "Class names can only be set for type OBJECT.");
	Ref<Script> key_script = p_key_script;
	ERR_FAIL_COND_MSG(key_script.is_valid() && p_key_class_name == StringName(), "Script class can only be set together with base class name.");
	Ref<Script> value_script = p_value_script;
	ERR_FAIL_COND_MSG(value_script.is_valid() && p_value_class_name == StringName(), "Script class can only be set together with base class name.");

	_p->typed_key.type = Variant::Type(p_key_type);
	_p->typed_key.class_name = p_key_class_name;
	_p->typed_key.script = key_script;
	_p->typed_key.where = "TypedDictionary.Key";

	_p->typed_value.type = Variant::Type(p_value_type);
	_p->typed_value.class_name = p_value_class_name;
	_p->typed_value.script = value_script;
	_p->typed_value.where = "TypedDictionary.Value";
}

bool Dictionary::is_typed() const {
	return is_typed_key() || is_typed_value();
}

bool Dictionary::is_typed_key() const {
	return _p->typed_key.type != Variant::NIL;
}

bool Dictionary::is_typed_value() const {
	return _p->typed_value.type != Variant::NIL;
}

bool Dictionary::is_same_typed(const Dictionary &p_other) const {
	return is_same_typed_key(p_other) && is_same_typed_value(p_other);
}

bool Dictionary::is_same_typed_key(const Dictionary &p_other) const {
	return _p->typed_key == p_other._p->typed_key;
}

bool Dictionary::is_same_typed_value(const Dictionary &p_other) const {
	return _p->typed_value == p_other._p->typed_value;
}

ContainerType Dictionary::get_key_type() const {
	ContainerType type;
	type.builtin_type = _p->typed_key.type;
	type.class_name = _p->typed_key.class_name;
	type.script = _p->typed_key.script;
	return type;
}

ContainerType Dictionary::get_value_type() const {
	ContainerType type;
	type.builtin_type = _p->typed_value.type;
	type.class_name = _p->typed_value.class_name;
	type.script = _p->typed_value.script;
	return type;
}

uint32_t Dictionary::get_typed_key_builtin() const {
	return _p->typed_key.type;
}

uint32_t Dictionary::get_typed_value_builtin() const {
	return _p->typed_value.type;
}

StringName Dictionary::get_typed_key_class_name() const {
	return _p->typed_key.class_name;
}

StringName Dictionary::get_typed_value_class_name() const {
	return _p->typed_value.class_name;
}

Variant Dictionary::get_typed_key_script() const {
	return _p->typed_key.script;
}

Variant Dictionary::get_typed_value_script() const {
	return _p->typed_value.script;
}

const ContainerTypeValidate *Dictionary::get_key_validator() const {
	return &_p->typed_key;
}

const ContainerTypeValidate *Dictionary::get_value_validator() const {
	return &_p->typed_value;
}

void Dictionary::operator=(const Dictionary &p_dictionary) {
	if (this == &p_dictionary) {
		return;
	}
	_ref(p_dictionary);
}

const void *Dictionary::id() const {
	return _p;
}

bool Dictionary::is_same_instance(const Dictionary &p_other) const {
	return _p == p_other._p;
}

Dictionary::Dictionary(const Dictionary &p_base, uint32_t p_key_type, const StringName &p_key_class_name, const Variant &p_key_script, uint32_t p_value_type, const StringName &p_value_class_name, const Variant &p_value_script) {
	_p = memnew(DictionaryPrivate);
	_p->refcount.init();
	set_typed(p_key_type, p_key_class_name, p_key_script, p_value_type, p_value_class_name, p_value_script);
	assign(p_base);
}

Dictionary::Dictionary(const Dictionary &p_from) {
	_p = nullptr;
	_ref(p_from);
}

Dictionary::Dictionary() {
	_p = memnew(DictionaryPrivate);
	_p->refcount.init();
}

Dictionary::Dictionary(std::initializer_list<KeyValue<Variant, Variant>> p_init) {
	_p = memnew(DictionaryPrivate);
	_p->refcount.init();

	for (const KeyValue<Variant, Variant> &E : p_init) {
		operator[](E.key) = E.value;
	}
}

Dictionary::~Dictionary() {
	_unref();
}
