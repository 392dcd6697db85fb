#include "core/string/node_path.h"

#include "core/error/error_macros.h"
#include "core/os/memory.h"
#include "core/os/spin_lock.h"
#include "core/templates/safe_refcount.h"

#include <atomic>

struct NodePath::Data {
	SafeRefCount refcount;
	Vector<StringName> names;
	Vector<StringName> subnames;
	// Lazily filled caches. Const lookups on several threads may fill them at
	// once: the joined names are read and written under cache_lock, the hash
	// is published through the atomic valid flag.
	StringName concatenated_names;
	StringName concatenated_subnames;
	bool absolute = false;
	std::atomic<bool> hash_cache_valid{ false };
	std::atomic<uint32_t> hash_cache{ 0 };
	SpinLock cache_lock;

	StringName get_cached(const StringName &p_cache) {
		cache_lock.lock();
		StringName cached = p_cache;
		cache_lock.unlock();
		return cached;
	}

	// Stores p_value unless another thread got there first; returns the
	// cached value either way.
	StringName set_cached(StringName &r_cache, const StringName &p_value) {
		cache_lock.lock();
		if (r_cache.is_empty()) {
			r_cache = p_value;
		}
		StringName cached = r_cache;
		cache_lock.unlock();
		return cached;
	}

	void clear_caches_for_names() {
		// Only called on an unshared block.
		StringName old;
		cache_lock.lock();
		old = std::move(concatenated_names);
		cache_lock.unlock();
		hash_cache_valid.store(false, std::memory_order_release);
	}
};

static String _join_names(const Vector<StringName> &p_names, const char *p_separator) {
	String joined;
	for (int i = 0; i < p_names.size(); i++) {
		if (i > 0) {
			joined += p_separator;
		}
		joined += String(p_names[i]);
	}
	return joined;
}

void NodePath::_update_hash_cache() const {
	uint32_t h = data->absolute ? 1 : 0;
	const int pc = data->names.size();
	const StringName *sn = data->names.ptr();
	for (int i = 0; i < pc; i++) {
		h = h ^ sn[i].hash();
	}
	const int spc = data->subnames.size();
	const StringName *ssn = data->subnames.ptr();
	for (int i = 0; i < spc; i++) {
		h = h ^ ssn[i].hash();
	}

	data->hash_cache.store(h, std::memory_order_relaxed);
	data->hash_cache_valid.store(true, std::memory_order_release);
}

void NodePath::prepend_period() {
	if (data && data->names.size() && String(data->names[0]) != ".") {
		_make_unique();
		data->names.insert(0, StringName("."));
		data->clear_caches_for_names();
	}
}

bool NodePath::is_absolute() const {
	if (!data) {
		return false;
	}
	return data->absolute;
}

int NodePath::get_name_count() const {
	if (!data) {
		return 0;
	}
	return data->names.size();
}

StringName NodePath::get_name(int p_idx) const {
	ERR_FAIL_NULL_V(data, StringName());
	ERR_FAIL_INDEX_V(p_idx, data->names.size(), StringName());
	return data->names[p_idx];
}

int NodePath::get_subname_count() const {
	if (!data) {
		return 0;
	}
	return data->subnames.size();
}

StringName NodePath::get_subname(int p_idx) const {
	ERR_FAIL_NULL_V(data, StringName());
	ERR_FAIL_INDEX_V(p_idx, data->subnames.size(), StringName());
	return data->subnames[p_idx];
}

int NodePath::get_total_name_count() const {
	if (!data) {
		return 0;
	}
	return data->names.size() + data->subnames.size();
}

Vector<StringName> NodePath::get_names() const {
	if (data) {
		return data->names;
	}
	return Vector<StringName>();
}

Vector<StringName> NodePath::get_subnames() const {
	if (data) {
		return data->subnames;
	}
	return Vector<StringName>();
}

StringName NodePath::get_concatenated_names() const {
	ERR_FAIL_NULL_V(data, StringName());

	StringName cached = data->get_cached(data->concatenated_names);
	if (!cached.is_empty()) {
		return cached;
	}
	StringName joined = StringName(_join_names(data->names, "/"));
	if (joined.is_empty()) {
		return joined;
	}
	return data->set_cached(data->concatenated_names, joined);
}

StringName NodePath::get_concatenated_subnames() const {
	ERR_FAIL_NULL_V(data, StringName());

	StringName cached = data->get_cached(data->concatenated_subnames);
	if (!cached.is_empty()) {
		return cached;
	}
	StringName joined = StringName(_join_names(data->subnames, ":"));
	if (joined.is_empty()) {
		return joined;
	}
	return data->set_cached(data->concatenated_subnames, joined);
}

NodePath NodePath::slice(int p_begin, int p_end) const {
	const int name_count = get_name_count();
	const int total_count = get_total_name_count();

	int begin = CLAMP(p_begin, -total_count, total_count);
	if (begin < 0) {
		begin += total_count;
	}
	int end = CLAMP(p_end, -total_count, total_count);
	if (end < 0) {
		end += total_count;
	}
	const int sub_begin = MAX(begin - name_count, 0);
	const int sub_end = MAX(end - name_count, 0);

	const Vector<StringName> names = get_names().slice(begin, end);
	const Vector<StringName> sub_names = get_subnames().slice(sub_begin, sub_end);
	const bool absolute = is_absolute() && (begin == 0);
	return NodePath(names, sub_names, absolute);
}

NodePath NodePath::rel_path_to(const NodePath &p_np) const {
	ERR_FAIL_COND_V(!is_absolute(), NodePath());
	ERR_FAIL_COND_V(!p_np.is_absolute(), NodePath());

	const Vector<StringName> src_dirs = get_names();
	const Vector<StringName> dst_dirs = p_np.get_names();

	int common = 0;
	while (common < src_dirs.size() && common < dst_dirs.size() && src_dirs[common] == dst_dirs[common]) {
		common++;
	}

	Vector<StringName> relpath;
	const StringName back_str("..");
	for (int i = common; i < src_dirs.size(); i++) {
		relpath.push_back(back_str);
	}
	for (int i = common; i < dst_dirs.size(); i++) {
		relpath.push_back(dst_dirs[i]);
	}
	if (relpath.is_empty()) {
		relpath.push_back(StringName("."));
	}

	return NodePath(relpath, p_np.get_subnames(), false);
}

NodePath NodePath::get_as_property_path() const {
	if (!data || !data->names.size()) {
		return *this;
	}

	Vector<StringName> new_path = data->subnames;
	new_path.insert(0, StringName(_join_names(data->names, "/")));
	return NodePath(Vector<StringName>(), new_path, false);
}

uint32_t NodePath::hash() const {
	if (!data) {
		return 0;
	}
	if (!data->hash_cache_valid.load(std::memory_order_acquire)) {
		_update_hash_cache();
	}
	return data->hash_cache.load(std::memory_order_relaxed);
}

NodePath::operator String() const {
	if (!data) {
		return String();
	}

	String ret;
	if (data->absolute) {
		ret = "/";
	}
	ret += String(get_concatenated_names());

	if (data->subnames.size()) {
		ret += ":";
		ret += String(get_concatenated_subnames());
	}

	return ret;
}

bool NodePath::is_empty() const {
	return !data;
}

bool NodePath::operator==(const NodePath &p_path) const {
	if (data == p_path.data) {
		return true;
	}
	if (!data || !p_path.data) {
		return false;
	}

	if (data->hash_cache_valid.load(std::memory_order_acquire) && p_path.data->hash_cache_valid.load(std::memory_order_acquire)) {
		if (data->hash_cache.load(std::memory_order_relaxed) != p_path.data->hash_cache.load(std::memory_order_relaxed)) {
			return false;
		}
	}

	if (data->absolute != p_path.data->absolute) {
		return false;
	}

	const int path_size = data->names.size();
	if (path_size != p_path.data->names.size()) {
		return false;
	}
	const int subpath_size = data->subnames.size();
	if (subpath_size != p_path.data->subnames.size()) {
		return false;
	}

	const StringName *l_path_ptr = data->names.ptr();
	const StringName *r_path_ptr = p_path.data->names.ptr();
	for (int i = 0; i < path_size; i++) {
		if (l_path_ptr[i] != r_path_ptr[i]) {
			return false;
		}
	}

	const StringName *l_subpath_ptr = data->subnames.ptr();
	const StringName *r_subpath_ptr = p_path.data->subnames.ptr();
	for (int i = 0; i < subpath_size; i++) {
		if (l_subpath_ptr[i] != r_subpath_ptr[i]) {
			return false;
		}
	}

	return true;
}

bool NodePath::operator!=(const NodePath &p_path) const {
	return !(*this == p_path);
}

void NodePath::unref() {
	if (data && data->refcount.unref()) {
		memdelete(data);
	}
	data = nullptr;
}

void NodePath::_make_unique() {
	if (!data || data->refcount.get() == 1) {
		return;
	}
	Data *copy = memnew(Data);
	copy->refcount.init();
	copy->names = data->names;
	copy->subnames = data->subnames;
	copy->absolute = data->absolute;
	unref();
	data = copy;
}

NodePath &NodePath::operator=(const NodePath &p_path) {
	if (this == &p_path) {
		return *this;
	}

	unref();

	if (p_path.data && p_path.data->refcount.ref()) {
		data = p_path.data;
	}
	return *this;
}

NodePath &NodePath::operator=(NodePath &&p_path) {
	if (this != &p_path) {
		unref();
		data = p_path.data;
		p_path.data = nullptr;
	}
	return *this;
}

void NodePath::simplify() {
	if (!data) {
		return;
	}
	_make_unique();

	Vector<StringName> &names = data->names;
	for (int i = 0; i < names.size(); i++) {
		if (names.size() == 1) {
			break;
		}
		const String name = names[i];
		if (name == ".") {
			names.remove_at(i);
			i--;
		} else if (i > 0 && name == "..") {
			const String prev = names[i - 1];
			if (prev != "." && prev != "..") {
				// Cancel the name before it.
				names.remove_at(i - 1);
				names.remove_at(i - 1);
				i -= 2;
				if (names.is_empty()) {
					names.push_back(StringName("."));
					break;
				}
			}
		}
	}
	data->clear_caches_for_names();
}

NodePath NodePath::simplified() const {
	NodePath np = *this;
	np.simplify();
	return np;
}

NodePath::NodePath(const Vector<StringName> &p_path, bool p_absolute) {
	if (p_path.is_empty() && !p_absolute) {
		return;
	}

	data = memnew(Data);
	data->refcount.init();
	data->absolute = p_absolute;
	data->names = p_path;
}

NodePath::NodePath(const Vector<StringName> &p_path, const Vector<StringName> &p_subpath, bool p_absolute) {
	if (p_path.is_empty() && p_subpath.is_empty() && !p_absolute) {
		return;
	}

	data = memnew(Data);
	data->refcount.init();
	data->absolute = p_absolute;
	data->names = p_path;
	data->subnames = p_subpath;
}

NodePath::NodePath(const NodePath &p_path) {
	if (p_path.data && p_path.data->refcount.ref()) {
		data = p_path.data;
	}
}

NodePath::NodePath(NodePath &&p_path) {
	data = p_path.data;
	p_path.data = nullptr;
}

NodePath::NodePath(const String &p_path) {
	if (p_path.length() == 0) {
		return;
	}

	const char32_t *text = p_path.get_data();
	const int len = p_path.length();
	const bool absolute = text[0] == '/';

	// Property path: the pieces after the first ':'.
	Vector<StringName> subpath;
	int names_end = len;
	for (int i = 0; i < len; i++) {
		if (text[i] == ':') {
			names_end = i;
			break;
		}
	}
	if (names_end < len) {
		int from = names_end + 1;
		for (int i = from; i <= len; i++) {
			if (i == len || text[i] == ':') {
				if (i == from) {
					if (i == len) {
						// A trailing ':' adds nothing.
						continue;
					}
					ERR_FAIL_MSG(vformat("Invalid NodePath '%s'.", p_path));
				}
				subpath.push_back(StringName(p_path.substr(from, i - from)));
				from = i + 1;
			}
		}
	}

	// Names: maximal runs of characters other than '/'.
	int slices = 0;
	for (int i = 0; i < names_end; i++) {
		if (text[i] != '/' && (i == 0 || text[i - 1] == '/')) {
			slices++;
		}
	}

	if (slices == 0 && !absolute && subpath.is_empty()) {
		return;
	}

	data = memnew(Data);
	data->refcount.init();
	data->absolute = absolute;
	data->subnames = subpath;

	if (slices == 0) {
		return;
	}
	data->names.resize(slices);
	StringName *names = data->names.ptrw();
	int slice = 0;
	int from = 0;
	for (int i = 0; i <= names_end; i++) {
		const bool sep = i == names_end || text[i] == '/';
		if (sep) {
			if (i > from) {
				names[slice++] = StringName(p_path.substr(from, i - from));
			}
			from = i + 1;
		}
	}
}

NodePath::~NodePath() {
	unref();
}
