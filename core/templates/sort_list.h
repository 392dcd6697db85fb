#pragma once

#include "core/templates/sort_array.h"
#include "core/typedefs.h"

// Stable merge sort of a doubly linked chain. Only the links change: values
// never move. An already sorted prefix is left as it is.
template <typename Element, typename T, T Element::*member, Element *Element::*prev, Element *Element::*next, typename Comparator = _DefaultComparator<T>>
class SortList {
public:
	Comparator compare;

	// Sorts the chain from p_begin to p_end and stores its new first and last
	// node back; neighbours outside the chain are linked to it again.
	void sort(Element *&r_begin, Element *&r_end) {
		Element *sorted_until;
		if (_is_sorted(r_begin, r_end, sorted_until)) {
			return;
		}

		Element *before = r_begin->*prev;
		Element *after = r_end->*next;
		r_begin->*prev = nullptr;
		r_end->*next = nullptr;

		Element *sorted_begin = r_begin;
		Element *sorted_end = sorted_until;
		Element *to_sort_begin = sorted_until->*next;
		Element *to_sort_end = r_end;
		_split(sorted_until, to_sort_begin);

		_merge_sort(to_sort_begin, to_sort_end);
		_merge(sorted_begin, sorted_end, to_sort_begin, to_sort_end, r_begin, r_end);

		_connect(before, r_begin);
		_connect(r_end, after);
	}

private:
	// False, with r_sorted_until at the last node of the sorted prefix, when the
	// chain is not sorted.
	bool _is_sorted(Element *p_begin, Element *p_end, Element *&r_sorted_until) {
		r_sorted_until = p_begin;
		while (r_sorted_until != p_end) {
			if (compare(r_sorted_until->*next->*member, r_sorted_until->*member)) {
				return false;
			}
			r_sorted_until = r_sorted_until->*next;
		}
		return true;
	}

	void _merge_sort(Element *&r_begin, Element *&r_end) {
		if (r_begin == r_end) {
			return;
		}

		Element *mid = _get_mid(r_begin);
		Element *second_begin = mid->*next;
		Element *second_end = r_end;
		Element *first_end = mid;
		_split(mid, second_begin);

		_merge_sort(r_begin, first_end);
		_merge_sort(second_begin, second_end);
		_merge(r_begin, first_end, second_begin, second_end, r_begin, r_end);
	}

	void _merge(Element *p_first_begin, Element *p_first_end, Element *p_second_begin, Element *p_second_end, Element *&r_begin, Element *&r_end) {
		if (compare(p_second_begin->*member, p_first_begin->*member)) {
			r_begin = p_second_begin;
			p_second_begin = p_second_begin->*next;
		} else {
			r_begin = p_first_begin;
			p_first_begin = p_first_begin->*next;
		}
		Element *current = r_begin;

		while (p_first_begin != nullptr && p_second_begin != nullptr) {
			if (compare(p_second_begin->*member, p_first_begin->*member)) {
				_connect(current, p_second_begin);
				p_second_begin = p_second_begin->*next;
			} else {
				_connect(current, p_first_begin);
				p_first_begin = p_first_begin->*next;
			}
			current = current->*next;
		}

		if (p_first_begin != nullptr) {
			_connect(current, p_first_begin);
			r_end = p_first_end;
		} else {
			_connect(current, p_second_begin);
			r_end = p_second_end;
		}
	}

	// A slow and a fast pointer; a chain of two gives its first node.
	Element *_get_mid(Element *p_begin) {
		Element *slow = p_begin;
		Element *fast = p_begin;
		while (fast->*next != nullptr && fast->*next->*next != nullptr) {
			slow = slow->*next;
			fast = fast->*next->*next;
		}
		return slow;
	}

	_FORCE_INLINE_ void _split(Element *p_first_end, Element *p_second_begin) {
		p_first_end->*next = nullptr;
		p_second_begin->*prev = nullptr;
	}

	_FORCE_INLINE_ void _connect(Element *p_first, Element *p_second) {
		if (p_first != nullptr) {
			p_first->*next = p_second;
		}
		if (p_second != nullptr) {
			p_second->*prev = p_first;
		}
	}
};
