#include "core/io/packed_data_container.h"

#include "core/io/marshalls.h"
#include "core/variant/array.h"
#include "core/variant/dictionary.h"
#include "tests/core/error_capture.h"

#include <gtest/gtest.h>

namespace {

Array arr(std::initializer_list<Variant> p_values) {
	Array a;
	for (const Variant &v : p_values) {
		a.push_back(v);
	}
	return a;
}

uint32_t word(const Ref<PackedDataContainer> &p_c, int p_ofs) {
	return decode_uint32(p_c->get_data().ptr() + p_ofs);
}

// Every value the script iteration protocol yields.
template <typename T>
std::vector<Variant> iterate(T &p_obj) {
	std::vector<Variant> out;
	Array state;
	state.push_back(Variant());
	if (!bool(p_obj._iter_init(state))) {
		return out;
	}
	for (int guard = 0; guard < 1000; guard++) {
		out.push_back(p_obj._iter_get(state[0]));
		if (!bool(p_obj._iter_next(state))) {
			break;
		}
	}
	return out;
}

} // namespace

class PackedDataContainerTest : public ::testing::Test {
protected:
	// Reaches the script-facing iteration methods.
	struct Access : public PackedDataContainer {
		using PackedDataContainer::_get_data;
		using PackedDataContainer::_set_data;
		Variant _iter_init(const Array &p) { return call("_iter_init", p); }
		Variant _iter_next(const Array &p) { return call("_iter_next", p); }
		Variant _iter_get(const Variant &p) { return call("_iter_get", p); }
	};
};

TEST_F(PackedDataContainerTest, ArrayLayoutSharesStrings) {
	Ref<PackedDataContainer> c;
	c.instantiate();
	ASSERT_EQ(c->pack(arr({ 1, "a", "a" })), OK);
	ASSERT_EQ(c->size_bytes(), 40);
	EXPECT_EQ(word(c, 0), 0xFFFFFFFEu);
	EXPECT_EQ(word(c, 4), 3u);
	EXPECT_EQ(word(c, 8), 20u);
	EXPECT_EQ(word(c, 12), 28u);
	EXPECT_EQ(word(c, 16), 28u);
	EXPECT_EQ(c->size(), 3);

	bool valid = false;
	EXPECT_EQ(c->getvar(1.0, &valid), Variant("a"));
	EXPECT_TRUE(valid);
	EXPECT_EQ(c->getvar(0, &valid), Variant(1));
	c->getvar(-1, &valid);
	EXPECT_FALSE(valid);
}

TEST_F(PackedDataContainerTest, DictionaryLayoutAndLookup) {
	Ref<PackedDataContainer> c;
	c.instantiate();
	Dictionary d;
	d["k"] = 5;
	ASSERT_EQ(c->pack(d), OK);
	ASSERT_EQ(c->size_bytes(), 40);
	EXPECT_EQ(word(c, 0), 0xFFFFFFFFu);
	EXPECT_EQ(word(c, 8), Variant("k").hash());
	EXPECT_EQ(word(c, 12), 20u);
	EXPECT_EQ(word(c, 16), 32u);

	bool valid = false;
	EXPECT_EQ(c->getvar("k", &valid), Variant(5));
	EXPECT_TRUE(valid);
	// A missing key falls back to the resource's own properties; a view has no fallback.
	c->set_name("named");
	EXPECT_EQ(c->getvar("resource_name", &valid), Variant("named"));
	EXPECT_TRUE(valid);
	c->getvar("nope", &valid);
	EXPECT_FALSE(valid);
}

TEST_F(PackedDataContainerTest, NestedViewsIterationAndObjects) {
	Dictionary inner;
	for (int i = 0; i < 20; i++) {
		inner[itos(i)] = i;
	}
	Ref<RefCounted> obj;
	obj.instantiate();
	Array root = arr({ arr({ 10, 20 }), inner, obj, "s" });
	Ref<Access> c;
	c.instantiate();
	ASSERT_EQ(c->pack(root), OK);

	std::vector<Variant> items = iterate(*c.ptr());
	ASSERT_EQ(items.size(), 4u);
	Ref<PackedDataContainerRef> a = items[0];
	ASSERT_TRUE(a.is_valid());
	EXPECT_EQ(a->size(), 2);
	bool valid = false;
	EXPECT_EQ(a->getvar(1, &valid), Variant(20));
	a->getvar("resource_name", &valid);
	EXPECT_FALSE(valid);
	EXPECT_EQ(items[2], Variant());
	EXPECT_NE(Ref<PackedDataContainerRef>(c->getvar(0)), a); // a new view on each read

	// Dictionary iteration yields keys in ascending hash order.
	Ref<PackedDataContainerRef> d = items[1];
	std::vector<Variant> keys;
	Array state;
	state.push_back(Variant());
	ASSERT_TRUE(bool(d->call("_iter_init", state)));
	do {
		keys.push_back(d->call("_iter_get", state[0]));
	} while (bool(d->call("_iter_next", state)) && keys.size() < 100);
	ASSERT_EQ(keys.size(), 20u);
	for (size_t i = 1; i < keys.size(); i++) {
		EXPECT_LE(keys[i - 1].hash(), keys[i].hash());
	}
	for (int i = 0; i < 20; i++) {
		EXPECT_EQ(d->getvar(itos(i), &valid), Variant(i));
		EXPECT_TRUE(valid);
	}

	Ref<Access> empty;
	empty.instantiate();
	ASSERT_EQ(empty->pack(Array()), OK);
	EXPECT_EQ(empty->size_bytes(), 8);
	EXPECT_TRUE(iterate(*empty.ptr()).empty());
}

TEST_F(PackedDataContainerTest, Refusals) {
	Ref<Access> c;
	c.instantiate();
	ErrorCapture cap;
	EXPECT_EQ(c->size(), 0);
	EXPECT_FALSE(cap.empty());
	EXPECT_EQ(c->pack(5), ERR_INVALID_DATA);
	EXPECT_EQ(cap.last().message, "PackedDataContainer can pack only Array and Dictionary type.");

	// A container that holds itself is refused, not packed forever.
	Array self;
	self.push_back(1);
	self.push_back(self);
	EXPECT_EQ(c->pack(self), ERR_INVALID_DATA);
	self.clear();

	// Tables and offsets that point past the buffer.
	const uint8_t bad_count[] = { 0xFE, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x0F };
	Vector<uint8_t> b;
	for (uint8_t x : bad_count) {
		b.push_back(x);
	}
	c->_set_data(b);
	EXPECT_EQ(c->size(), 0);
	bool valid = true;
	c->getvar(3, &valid);
	EXPECT_FALSE(valid);

	const uint8_t bad_ofs[] = { 0xFE, 0xFF, 0xFF, 0xFF, 1, 0, 0, 0, 0xFD, 0xFF, 0xFF, 0xFF };
	b.clear();
	for (uint8_t x : bad_ofs) {
		b.push_back(x);
	}
	c->_set_data(b);
	EXPECT_EQ(c->getvar(0, &valid), Variant());
	EXPECT_EQ(iterate(*c.ptr()).size(), 1u);
}

TEST_F(PackedDataContainerTest, StoredProperty) {
	Ref<PackedDataContainer> c;
	c.instantiate();
	c->pack(arr({ "x", 2.5 }));
	Vector<uint8_t> bytes = c->get("__data__");
	Ref<PackedDataContainer> d;
	d.instantiate();
	d->set("__data__", bytes);
	EXPECT_EQ(d->size(), 2);
	EXPECT_EQ(d->getvar(1), Variant(2.5));
}
