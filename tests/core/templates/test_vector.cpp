#include "core/templates/local_vector.h"
#include "core/templates/vector.h"

#include "tests/core/error_capture.h"

#include <gtest/gtest.h>

#include "tests/core/heap_text.h"

namespace {

struct Tracked {
	static int alive;
	int v = 0;
	Tracked() { alive++; }
	Tracked(int p_v) :
			v(p_v) { alive++; }
	Tracked(const Tracked &p_o) :
			v(p_o.v) { alive++; }
	Tracked &operator=(const Tracked &p_o) = default;
	~Tracked() { alive--; }
	bool operator==(const Tracked &p_o) const { return v == p_o.v; }
	bool operator<(const Tracked &p_o) const { return v < p_o.v; }
};
int Tracked::alive = 0;

template <typename T>
uint64_t refcount_of(const Vector<T> &p_v) {
	// The reference count is the word 24 bytes below the data.
	return *(const uint64_t *)((const uint8_t *)p_v.ptr() - 24);
}

} // namespace

TEST(CowData, CapacityRules) {
	using C = CowData<int>;
	const uint64_t grow[][2] = { { 0, 2 }, { 1, 2 }, { 2, 3 }, { 3, 5 }, { 4, 6 }, { 10, 15 } };
	for (const auto &g : grow) {
		EXPECT_EQ(C::grow_capacity(g[0]), g[1]) << g[0];
	}
	EXPECT_EQ(C::next_capacity(10, 5), 10u);
	EXPECT_EQ(C::next_capacity(10, 11), 15u);
	EXPECT_EQ(C::next_capacity(2, 100), 100u);
	EXPECT_EQ(C::smaller_capacity(100, 24), 36u);
	EXPECT_EQ(C::smaller_capacity(100, 25), 100u);
}

TEST(Vector, GrowthSequence) {
	Vector<int> v;
	EXPECT_EQ(v.capacity(), 0u);
	EXPECT_EQ(v.ptr(), nullptr);
	const uint64_t expected[] = { 2, 2, 3, 5, 5, 8, 8, 8, 12, 12, 12, 12, 18 };
	for (int i = 0; i < 13; i++) {
		EXPECT_FALSE(v.push_back(i));
		EXPECT_EQ(v.capacity(), expected[i]) << "after append " << i + 1;
	}
	for (int i = 0; i < 13; i++) {
		EXPECT_EQ(v[i], i);
	}
	// Header words: refcount, capacity, size below the data.
	const uint64_t *words = (const uint64_t *)((const uint8_t *)v.ptr() - 24);
	EXPECT_EQ(words[0], 1u);
	EXPECT_EQ(words[1], 18u);
	EXPECT_EQ(words[2], 13u);
	// The block itself holds capacity elements plus the three words.
	EXPECT_EQ(*Memory::_get_size_ptr((uint8_t *)words), 18 * sizeof(int) + 24);
}

TEST(Vector, ResizeShrinkRule) {
	Vector<int> v;
	v.resize(100);
	EXPECT_EQ(v.capacity(), 100u);
	v.resize(25);
	EXPECT_EQ(v.capacity(), 100u);
	v.resize(24);
	EXPECT_EQ(v.capacity(), 36u);
	EXPECT_EQ(v.size(), 24);
	v.resize(0);
	EXPECT_EQ(v.ptr(), nullptr);
	EXPECT_EQ(v.capacity(), 0u);

	ErrorCapture cap;
	EXPECT_EQ(v.resize(-1), ERR_INVALID_PARAMETER);
	EXPECT_EQ(cap.last().error, "Condition \"p_size < 0\" is true. Returning: ERR_INVALID_PARAMETER");
	EXPECT_EQ(v.reserve(-1), ERR_INVALID_PARAMETER);
	EXPECT_EQ(cap.last().error, "Condition \"p_size < 0\" is true. Returning: ERR_INVALID_PARAMETER");

	// Resizing initialises new elements.
	Vector<HeapText> s;
	s.resize(3);
	EXPECT_EQ(s[2], "");
	Vector<int> z;
	z.resize_initialized(4);
	EXPECT_EQ(z[3], 0);
}

TEST(Vector, CopyOnWrite) {
	Vector<int> a = { 1, 2, 3 };
	Vector<int> b = a;
	EXPECT_EQ(a.ptr(), b.ptr());
	EXPECT_EQ(refcount_of(a), 2u);

	// Resizing to the same size does not copy.
	b.resize(3);
	EXPECT_EQ(a.ptr(), b.ptr());

	b.write[0] = 10;
	EXPECT_NE(a.ptr(), b.ptr());
	EXPECT_EQ(a[0], 1);
	EXPECT_EQ(b[0], 10);
	EXPECT_EQ(refcount_of(a), 1u);
	EXPECT_EQ(refcount_of(b), 1u);

	Vector<int> c = a;
	c.set(1, 20);
	EXPECT_EQ(a[1], 2);
	EXPECT_EQ(c[1], 20);

	Vector<int> d = a;
	d.push_back(4);
	EXPECT_EQ(a.size(), 3);
	EXPECT_EQ(d.size(), 4);
	EXPECT_EQ(d.capacity(), CowData<int>::next_capacity(3, 4));

	Vector<int> e = a;
	e.remove_at(0);
	EXPECT_EQ(a.size(), 3);
	EXPECT_EQ(e, (Vector<int>{ 2, 3 }));

	Vector<int> m = std::move(e);
	EXPECT_TRUE(e.is_empty());
	EXPECT_EQ(m.size(), 2);
}

TEST(Vector, ElementLifetimes) {
	Tracked::alive = 0;
	{
		Vector<Tracked> v;
		for (int i = 0; i < 10; i++) {
			v.push_back(Tracked(i));
		}
		EXPECT_EQ(Tracked::alive, 10);
		Vector<Tracked> w = v;
		EXPECT_EQ(Tracked::alive, 10);
		w.write[0].v = 5; // Copies the elements.
		EXPECT_EQ(Tracked::alive, 20);
		w.remove_at(3);
		EXPECT_EQ(Tracked::alive, 19);
		w.insert(0, Tracked(42));
		EXPECT_EQ(Tracked::alive, 20);
		EXPECT_EQ(w[0].v, 42);
		w.resize(2);
		EXPECT_EQ(Tracked::alive, 12);
		v.clear();
		EXPECT_EQ(Tracked::alive, 2);
	}
	EXPECT_EQ(Tracked::alive, 0);
}

TEST(Vector, InsertRemoveErrors) {
	Vector<int> v = { 1, 2, 3 };
	EXPECT_EQ(v.insert(3, 4), OK);
	EXPECT_EQ(v, (Vector<int>{ 1, 2, 3, 4 }));
	EXPECT_EQ(v.insert(0, 0), OK);
	EXPECT_EQ(v.insert(2, 9), OK);
	EXPECT_EQ(v, (Vector<int>{ 0, 1, 9, 2, 3, 4 }));

	ErrorCapture cap;
	EXPECT_EQ(v.insert(7, 5), ERR_INVALID_PARAMETER);
	EXPECT_EQ(cap.last().error, "Index p_pos = 7 is out of bounds (new_size = 7).");
	v.remove_at(6);
	EXPECT_EQ(cap.last().error, "Index p_index = 6 is out of bounds (prev_size = 6).");
	v.set(-1, 3);
	EXPECT_EQ(cap.last().error, "Index p_index = -1 is out of bounds (size() = 6).");
	EXPECT_EQ(v.size(), 6);

	Vector<int> one = { 5 };
	one.remove_at(0);
	EXPECT_EQ(one.ptr(), nullptr);
	EXPECT_EQ(one.capacity(), 0u);

	Vector<int> empty;
	EXPECT_EQ(empty.insert(0, 3), OK);
	EXPECT_EQ(empty, (Vector<int>{ 3 }));

	// An element of the vector itself may be appended or inserted.
	Vector<HeapText> s = { "a", "b" };
	for (int i = 0; i < 10; i++) {
		s.push_back(s[0]);
		s.insert(1, s[s.size() - 1]);
	}
	EXPECT_EQ(s.size(), 22);
	EXPECT_EQ(s.count("a"), 21);
}

TEST(Vector, FindAndSlice) {
	Vector<int> v = { 5, 1, 5, 2, 5 };
	EXPECT_EQ(v.find(5), 0);
	EXPECT_EQ(v.find(5, 1), 2);
	EXPECT_EQ(v.find(5, -1), 4);
	EXPECT_EQ(v.find(1, -1), -1);
	EXPECT_EQ(v.find(5, 5), -1);
	EXPECT_EQ(v.find(5, -6), -1);
	EXPECT_EQ(v.rfind(5), 4);
	EXPECT_EQ(v.rfind(1), 1);
	EXPECT_EQ(v.rfind(5, 3), 2);
	EXPECT_EQ(v.rfind(5, 5), -1);
	EXPECT_EQ(v.count(5), 3);
	EXPECT_TRUE(v.has(2));
	EXPECT_FALSE(v.has(7));
	EXPECT_TRUE(v.erase(5));
	EXPECT_EQ(v, (Vector<int>{ 1, 5, 2, 5 }));
	EXPECT_FALSE(v.erase(7));

	Vector<int> f = { 1, 2, 3, 4, 5 };
	EXPECT_EQ(f.slice(-2, 5), (Vector<int>{ 4, 5 }));
	EXPECT_EQ(f.slice(1), (Vector<int>{ 2, 3, 4, 5 }));
	EXPECT_EQ(f.slice(-100, 2), (Vector<int>{ 1, 2 }));
	ErrorCapture cap;
	EXPECT_TRUE(f.slice(3, 1).is_empty());
	EXPECT_EQ(cap.last().error, "Condition \"begin > end\" is true. Returning: result");
}

TEST(Vector, SortSearchReverseFill) {
	Vector<int> v = { 3, 1, 2, 5, 4 };
	v.sort();
	EXPECT_EQ(v, (Vector<int>{ 1, 2, 3, 4, 5 }));
	Vector<int> w = { 1, 2, 2, 3 };
	EXPECT_EQ(w.bsearch(2, true), 1);
	EXPECT_EQ(w.bsearch(2, false), 3);
	w.ordered_insert(2);
	EXPECT_EQ(w, (Vector<int>{ 1, 2, 2, 2, 3 }));

	struct Greater {
		bool operator()(int a, int b) const { return a > b; }
	};
	v.sort_custom<Greater>();
	EXPECT_EQ(v, (Vector<int>{ 5, 4, 3, 2, 1 }));
	v.reverse();
	EXPECT_EQ(v, (Vector<int>{ 1, 2, 3, 4, 5 }));
	Vector<int> shared = v;
	v.fill(7);
	EXPECT_EQ(v, (Vector<int>{ 7, 7, 7, 7, 7 }));
	EXPECT_EQ(shared, (Vector<int>{ 1, 2, 3, 4, 5 }));

	Vector<int> empty;
	empty.sort();
	EXPECT_TRUE(empty.is_empty());
}

TEST(Vector, MiscOperations) {
	Vector<int> empty_list(std::initializer_list<int>{});
	EXPECT_NE(empty_list.ptr(), nullptr);
	EXPECT_EQ(empty_list.capacity(), 0u);
	EXPECT_TRUE(empty_list.is_empty());
	EXPECT_EQ(empty_list, Vector<int>());

	Vector<int> a = { 1, 2 };
	a.append_array({ 3, 4 });
	a.append_array(Vector<int>());
	EXPECT_EQ(a, (Vector<int>{ 1, 2, 3, 4 }));
	a.append_array(a);
	EXPECT_EQ(a, (Vector<int>{ 1, 2, 3, 4, 1, 2, 3, 4 }));

	Vector<uint16_t> h = { 0x0102, 0x0304 };
	Vector<uint8_t> bytes = h.to_byte_array();
	EXPECT_EQ(bytes.size(), 4);
	EXPECT_EQ(bytes[0], 0x02);
	EXPECT_TRUE(Vector<int>().to_byte_array().is_empty());

	Vector<int> d = a.duplicate();
	EXPECT_EQ(d.ptr(), a.ptr());

	ErrorCapture cap;
	Vector<int> e;
	e.pop_back();
	EXPECT_EQ(cap.count(), 1u);
	a.pop_back();
	EXPECT_EQ(a.size(), 7);

	int sum = 0;
	for (int x : a) {
		sum += x;
	}
	EXPECT_EQ(sum, 16);

	Vector<int> r;
	r.reserve(10);
	EXPECT_EQ(r.capacity(), 10u);
	EXPECT_EQ(r.size(), 0);
	r.reserve(11);
	EXPECT_EQ(r.capacity(), 15u);
	r.reserve_exact(16);
	EXPECT_EQ(r.capacity(), 16u);
	r.reserve(3);
	EXPECT_EQ(r.capacity(), 16u);
}

TEST(VectorDeathTest, FatalReads) {
	Vector<int> v = { 1, 2 };
	EXPECT_DEATH(v[2], "FATAL: Index p_index = 2 is out of bounds \\(size\\(\\) = 2\\)\\.");
	EXPECT_DEATH(v.get(-1), "FATAL: Index p_index = -1 is out of bounds");
	EXPECT_DEATH(v.write[5] = 1, "FATAL: Index p_index = 5 is out of bounds \\(\\(\\(Vector<T> \\*\\)\\(this\\)\\)->_cowdata.size\\(\\) = 2\\)\\.");
}

// Placement of char elements must construct in place, not pick the
// description-taking allocation overload.
TEST(VectorCharElements, PushBackAndInsertStoreTheBytes) {
	Vector<char> v;
	v.push_back('a');
	v.push_back('c');
	v.insert(1, 'b');
	ASSERT_EQ(v.size(), 3);
	EXPECT_EQ(v[0], 'a');
	EXPECT_EQ(v[1], 'b');
	EXPECT_EQ(v[2], 'c');

	LocalVector<char> lv;
	lv.push_back('x');
	lv.push_back('y');
	ASSERT_EQ(lv.size(), 2u);
	EXPECT_EQ(lv[0], 'x');
	EXPECT_EQ(lv[1], 'y');
}
