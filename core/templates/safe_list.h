#pragma once

#include "core/error/error_macros.h"
#include "core/os/memory.h"
#include "core/typedefs.h"

#include <atomic>
#include <cstdint>
#include <functional>

// Singly linked list that readers walk without locks while another thread
// inserts and erases. Erased nodes are retired to a graveyard and freed by a
// later cleanup that runs only when no iterator exists.
template <typename T>
class SafeListNode {
public:
	std::atomic<SafeListNode *> next;
	std::atomic<SafeListNode *> graveyard_next;
	std::function<void(T)> deletion_fn = [](T t) { return; };
	T val;

	SafeListNode() :
			next(nullptr), graveyard_next(nullptr) {}
};

template <typename T, typename A = DefaultAllocator>
class SafeList {
	std::atomic<SafeListNode<T> *> head{ nullptr };
	std::atomic<SafeListNode<T> *> graveyard_head{ nullptr };
	std::atomic<uint32_t> active_iterator_count{ 0 };

public:
	class Iterator {
		friend class SafeList;

		SafeListNode<T> *cursor = nullptr;
		SafeList *list = nullptr;

		Iterator(SafeListNode<T> *p_cursor, SafeList *p_list) :
				cursor(p_cursor), list(p_list) {
			list->active_iterator_count++;
		}

		SafeListNode<T> *get_node() {
			return cursor;
		}

	public:
		Iterator(const Iterator &p_other) :
				cursor(p_other.cursor), list(p_other.list) {
			list->active_iterator_count++;
		}

		Iterator &operator=(const Iterator &p_other) {
			if (list != p_other.list) {
				list->active_iterator_count--;
				list = p_other.list;
				list->active_iterator_count++;
			}
			cursor = p_other.cursor;
			return *this;
		}

		~Iterator() {
			list->active_iterator_count--;
		}

		T &operator*() {
			return cursor->val;
		}

		Iterator &operator++() {
			cursor = cursor->next;
			return *this;
		}

		bool operator!=(const Iterator &p_other) const {
			return cursor != p_other.cursor;
		}

		bool operator==(const Iterator &p_other) const {
			return cursor == p_other.cursor;
		}

		bool operator==(const SafeListNode<T> *p_other) const {
			return cursor == p_other;
		}

		bool operator!=(const SafeListNode<T> *p_other) const {
			return cursor != p_other;
		}
	};

	// The iterator is counted before the head is read: a cleanup that sees no
	// iterator can then free no node that this reader might reach.
	Iterator begin() {
		Iterator it(nullptr, this);
		it.cursor = head.load();
		return it;
	}

	Iterator end() {
		return Iterator(nullptr, this);
	}

	// Adds a node at the front: iteration yields the newest value first.
	void insert(T p_value) {
		SafeListNode<T> *new_node = memnew_allocator(SafeListNode<T>, A);
		new_node->val = p_value;
		SafeListNode<T> *expected_head = nullptr;
		do {
			expected_head = head.load();
			new_node->next.store(expected_head);
		} while (!head.compare_exchange_strong(/* expected= */ expected_head, /* new= */ new_node));
	}

	Iterator find(T p_value) {
		for (Iterator it = begin(); it != end(); ++it) {
			if (*it == p_value) {
				return it;
			}
		}
		return end();
	}

	void erase(T p_value, std::function<void(T)> p_deletion_fn) {
		Iterator tmp = find(p_value);
		erase(tmp, p_deletion_fn);
	}

	void erase(T p_value) {
		Iterator tmp = find(p_value);
		erase(tmp, [](T t) { return; });
	}

	void erase(Iterator &p_iterator, std::function<void(T)> p_deletion_fn) {
		_erase(p_iterator, &p_deletion_fn);
	}

	void erase(Iterator &p_iterator) {
		_erase(p_iterator, nullptr);
	}

private:
	// Unlinks the iterator's node and retires it. The deletion function is
	// stored only when this call is the one that erases the node, so that a
	// second erase of a retired node cannot replace the first one's function.
	void _erase(Iterator &p_iterator, std::function<void(T)> *p_deletion_fn) {
		if (p_iterator == end()) {
			return;
		}
		if (find(p_iterator.cursor->val) == end()) {
			// Already erased by someone else.
			return;
		}
		while (true) {
			Iterator prev = begin();
			SafeListNode<T> *expected_head = prev.cursor;
			for (; prev != end(); ++prev) {
				if (prev.cursor->next == p_iterator.cursor) {
					break;
				}
			}
			if (prev != end()) {
				// There is a node before this one.
				prev.cursor->next.store(p_iterator.cursor->next.load());
				break;
			}
			if (expected_head != p_iterator.cursor) {
				// Not in the live chain (already retired, with an equal value
				// still live): retiring it again would free it twice.
				return;
			}
			if (head.compare_exchange_strong(/* expected= */ expected_head, /* new= */ p_iterator.cursor->next.load())) {
				break;
			}
			// The head moved under us (a concurrent insert): try again.
		}

		// No cleanup can see the node before it reaches the graveyard.
		if (p_deletion_fn) {
			p_iterator.cursor->deletion_fn = *p_deletion_fn;
		}

		SafeListNode<T> *graveyard_expected = nullptr;
		do {
			graveyard_expected = graveyard_head.load();
			p_iterator.cursor->graveyard_next.store(graveyard_expected);
		} while (!graveyard_head.compare_exchange_strong(/* expected= */ graveyard_expected, /* new= */ p_iterator.cursor));
	}

public:
	// Frees the retired nodes when no iterator exists; returns whether it did.
	bool maybe_cleanup() {
		SafeListNode<T> *cursor = nullptr;
		do {
			cursor = graveyard_head.load();
			if (active_iterator_count.load() != 0) {
				return false;
			}
		} while (!graveyard_head.compare_exchange_strong(/* expected= */ cursor, /* new= */ nullptr));

		while (cursor) {
			SafeListNode<T> *tmp = cursor;
			cursor = cursor->graveyard_next;
			tmp->deletion_fn(tmp->val);
			memdelete_allocator<SafeListNode<T>, A>(tmp);
		}
		return true;
	}

	~SafeList() {
		if (!maybe_cleanup()) {
			ERR_PRINT("There are still iterators around when destructing a SafeList. Memory will be leaked. This is a bug.");
			return;
		}
		// No reader is left: the live nodes go too.
		SafeListNode<T> *cursor = head.exchange(nullptr);
		while (cursor) {
			SafeListNode<T> *tmp = cursor;
			cursor = cursor->next;
			memdelete_allocator<SafeListNode<T>, A>(tmp);
		}
	}
};
