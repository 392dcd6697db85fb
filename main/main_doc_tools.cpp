#include "main/main_doc_tools.h"

#include "core/config/engine.h"
#include "core/io/dir_access.h"
#include "core/io/file_access.h"
#include "core/io/xml_parser.h"
#include "core/object/class_db.h"
#include "core/templates/list.h"
#include "core/templates/local_vector.h"
#include "core/variant/variant.h"

#include <algorithm>

void MainDocTools::add_doc(const DocData::ClassDoc &p_class_doc) {
	class_list[p_class_doc.name] = p_class_doc;
}

template <typename T>
static void _sort_by_name(Vector<T> &r_items) {
	std::sort(r_items.ptrw(), r_items.ptrw() + r_items.size(), [](const T &a, const T &b) { return a.name < b.name; });
}

void MainDocTools::generate(int p_flags) {
	LocalVector<StringName> classes;
	ClassDB::get_class_list(classes);
	for (const StringName &class_name : classes) {
		if (!ClassDB::is_class_exposed(class_name)) {
			continue;
		}
		if (p_flags & FLAG_EXTENSION_CLASSES_ONLY) {
			const ClassDB::APIType api = ClassDB::get_api_type(class_name);
			if (api != ClassDB::API_EXTENSION && api != ClassDB::API_EDITOR_EXTENSION) {
				continue;
			}
		}
		DocData::ClassDoc c;
		c.name = class_name;
		c.inherits = ClassDB::get_parent_class(class_name);

		List<MethodInfo> methods;
		ClassDB::get_method_list(class_name, &methods, true);
		for (const MethodInfo &mi : methods) {
			if (mi.name.begins_with("_") && !(mi.flags & METHOD_FLAG_VIRTUAL)) {
				continue;
			}
			DocData::MethodDoc method;
			DocData::method_doc_from_methodinfo(method, mi, "");
			c.methods.push_back(method);
		}
		_sort_by_name(c.methods);

		// The properties of singletons have no default: the object exists once
		// and its state is the running engine's.
		const bool is_singleton = Engine::get_singleton() && Engine::get_singleton()->has_singleton(class_name);
		List<PropertyInfo> properties;
		ClassDB::get_property_list(class_name, &properties, true);
		for (const PropertyInfo &pi : properties) {
			if (pi.usage & (PROPERTY_USAGE_GROUP | PROPERTY_USAGE_CATEGORY | PROPERTY_USAGE_SUBGROUP | PROPERTY_USAGE_INTERNAL)) {
				continue;
			}
			if (pi.type == Variant::NIL || pi.name.contains_char('/')) {
				continue;
			}
			DocData::ArgumentDoc as_argument;
			DocData::argument_doc_from_arginfo(as_argument, pi);
			DocData::PropertyDoc property;
			property.name = pi.name;
			property.type = as_argument.type;
			property.enumeration = as_argument.enumeration;
			property.is_bitfield = as_argument.is_bitfield;
			property.setter = ClassDB::get_property_setter(class_name, pi.name);
			property.getter = ClassDB::get_property_getter(class_name, pi.name);
			if (!is_singleton) {
				bool valid = false;
				const Variant default_value = ClassDB::class_get_default_property_value(class_name, pi.name, &valid);
				if (valid) {
					property.default_value = DocData::get_default_value_string(default_value);
				}
			}
			c.properties.push_back(property);
		}
		_sort_by_name(c.properties);

		List<MethodInfo> signals;
		ClassDB::get_signal_list(class_name, &signals, true);
		for (const MethodInfo &mi : signals) {
			DocData::MethodDoc signal;
			DocData::method_doc_from_methodinfo(signal, mi, "");
			c.signals.push_back(signal);
		}
		_sort_by_name(c.signals);

		List<String> constants;
		ClassDB::get_integer_constant_list(class_name, &constants, true);
		for (const String &name : constants) {
			DocData::ConstantDoc constant;
			constant.name = name;
			constant.value = itos(ClassDB::get_integer_constant(class_name, name));
			constant.is_value_valid = true;
			constant.type = "int";
			constant.enumeration = ClassDB::get_integer_constant_enum(class_name, name, true);
			if (!constant.enumeration.is_empty()) {
				constant.is_bitfield = ClassDB::is_enum_bitfield(class_name, constant.enumeration, true);
				if (!c.enums.has(constant.enumeration)) {
					c.enums.insert(constant.enumeration, DocData::EnumDoc());
				}
			}
			c.constants.push_back(constant);
		}

		class_list[c.name] = c;
	}
}

template <typename T>
static T *_find_by_name(Vector<T> &r_items, const String &p_name) {
	for (int i = 0; i < r_items.size(); i++) {
		if (r_items[i].name == p_name) {
			return &r_items.write[i];
		}
	}
	return nullptr;
}

template <typename T>
static const T *_find_by_name(const Vector<T> &p_items, const String &p_name) {
	for (const T &item : p_items) {
		if (item.name == p_name) {
			return &item;
		}
	}
	return nullptr;
}

template <typename T>
static void _merge_descriptions(Vector<T> &r_to, const Vector<T> &p_from) {
	for (int i = 0; i < r_to.size(); i++) {
		if (const T *from = _find_by_name(p_from, r_to[i].name)) {
			r_to.write[i].description = from->description;
		}
	}
}

void MainDocTools::merge_from(const MainDocTools &p_other) {
	for (KeyValue<String, DocData::ClassDoc> &E : class_list) {
		const DocData::ClassDoc *other = p_other.class_list.getptr(E.key);
		if (!other) {
			continue;
		}
		DocData::ClassDoc &c = E.value;
		c.brief_description = other->brief_description;
		c.description = other->description;
		c.tutorials = other->tutorials;
		_merge_descriptions(c.methods, other->methods);
		_merge_descriptions(c.signals, other->signals);
		_merge_descriptions(c.constants, other->constants);
		_merge_descriptions(c.properties, other->properties);
		for (KeyValue<String, DocData::EnumDoc> &enum_entry : c.enums) {
			if (const DocData::EnumDoc *from = other->enums.getptr(enum_entry.key)) {
				enum_entry.value.description = from->description;
			}
		}
	}
}

bool MainDocTools::parse_class_xml(const String &p_text, DocData::ClassDoc &r_doc) {
	Ref<XMLParser> parser;
	parser.instantiate();
	const CharString utf8 = p_text.utf8();
	Vector<uint8_t> buffer;
	buffer.resize(utf8.length());
	if (utf8.length() > 0) {
		memcpy(buffer.ptrw(), utf8.get_data(), utf8.length());
	}
	if (parser->open_buffer(buffer) != OK) {
		return false;
	}

	bool found_class = false;
	// The item that a text or a <description> belongs to.
	enum Item {
		ITEM_CLASS,
		ITEM_METHOD,
		ITEM_SIGNAL,
		ITEM_MEMBER,
		ITEM_CONSTANT,
		ITEM_ENUM,
	};
	Item item = ITEM_CLASS;
	int item_index = -1;
	String item_name;
	Vector<String> stack;

	while (parser->read() == OK) {
		const XMLParser::NodeType type = parser->get_node_type();
		if (type == XMLParser::NODE_ELEMENT) {
			const String name = parser->get_node_name();
			if (name == "class") {
				if (found_class) {
					break;
				}
				found_class = true;
				r_doc.name = parser->get_named_attribute_value_safe("name");
				r_doc.inherits = parser->get_named_attribute_value_safe("inherits");
			} else if (!found_class) {
				// Anything before the class element is not a class file.
			} else if (name == "method" || name == "signal") {
				DocData::MethodDoc method;
				method.name = parser->get_named_attribute_value_safe("name");
				Vector<DocData::MethodDoc> &list = name == "method" ? r_doc.methods : r_doc.signals;
				list.push_back(method);
				item = name == "method" ? ITEM_METHOD : ITEM_SIGNAL;
				item_index = list.size() - 1;
			} else if (name == "member") {
				DocData::PropertyDoc property;
				property.name = parser->get_named_attribute_value_safe("name");
				r_doc.properties.push_back(property);
				item = ITEM_MEMBER;
				item_index = r_doc.properties.size() - 1;
			} else if (name == "constant") {
				DocData::ConstantDoc constant;
				constant.name = parser->get_named_attribute_value_safe("name");
				constant.value = parser->get_named_attribute_value_safe("value");
				constant.enumeration = parser->get_named_attribute_value_safe("enum");
				r_doc.constants.push_back(constant);
				item = ITEM_CONSTANT;
				item_index = r_doc.constants.size() - 1;
			} else if (name == "enum") {
				item = ITEM_ENUM;
				item_name = parser->get_named_attribute_value_safe("name");
				if (!item_name.is_empty() && !r_doc.enums.has(item_name)) {
					r_doc.enums.insert(item_name, DocData::EnumDoc());
				}
			} else if (name == "link") {
				DocData::TutorialDoc tutorial;
				tutorial.title = parser->get_named_attribute_value_safe("title");
				r_doc.tutorials.push_back(tutorial);
			}
			if (!parser->is_empty()) {
				stack.push_back(name);
			} else if (name == "method" || name == "signal" || name == "member" || name == "constant" || name == "enum") {
				item = ITEM_CLASS;
			}
		} else if (type == XMLParser::NODE_ELEMENT_END) {
			const String name = parser->get_node_name();
			if (!stack.is_empty()) {
				stack.resize(stack.size() - 1);
			}
			if (name == "method" || name == "signal" || name == "member" || name == "constant" || name == "enum") {
				item = ITEM_CLASS;
			}
		} else if (type == XMLParser::NODE_TEXT && found_class && !stack.is_empty()) {
			const String text = parser->get_node_data().strip_edges().xml_unescape();
			const String &parent = stack[stack.size() - 1];
			if (parent == "brief_description" && item == ITEM_CLASS) {
				r_doc.brief_description = text;
			} else if (parent == "link" && !r_doc.tutorials.is_empty()) {
				r_doc.tutorials.write[r_doc.tutorials.size() - 1].link = text;
			} else if (parent == "description" || parent == "member" || parent == "constant" || parent == "enum") {
				switch (item) {
					case ITEM_CLASS:
						if (parent == "description") {
							r_doc.description = text;
						}
						break;
					case ITEM_METHOD:
						r_doc.methods.write[item_index].description = text;
						break;
					case ITEM_SIGNAL:
						r_doc.signals.write[item_index].description = text;
						break;
					case ITEM_MEMBER:
						r_doc.properties.write[item_index].description = text;
						break;
					case ITEM_CONSTANT:
						r_doc.constants.write[item_index].description = text;
						break;
					case ITEM_ENUM:
						if (DocData::EnumDoc *enum_doc = r_doc.enums.getptr(item_name)) {
							enum_doc->description = text;
						}
						break;
				}
			}
		}
	}
	return found_class && !r_doc.name.is_empty();
}

Error MainDocTools::load_classes(const String &p_dir) {
	Ref<DirAccess> da = DirAccess::open(p_dir);
	if (da.is_null()) {
		return ERR_CANT_OPEN;
	}
	da->list_dir_begin();
	String file = da->get_next();
	while (!file.is_empty()) {
		if (!da->current_is_dir() && file.ends_with(".xml")) {
			Error err = OK;
			const String text = FileAccess::get_file_as_string(p_dir.path_join(file), &err);
			DocData::ClassDoc c;
			if (err == OK && parse_class_xml(text, c)) {
				class_list[c.name] = c;
			}
		}
		file = da->get_next();
	}
	da->list_dir_end();
	return OK;
}

Error MainDocTools::erase_classes(const String &p_dir) {
	Ref<DirAccess> da = DirAccess::open(p_dir);
	if (da.is_null()) {
		return ERR_CANT_OPEN;
	}
	Vector<String> to_erase;
	da->list_dir_begin();
	String file = da->get_next();
	while (!file.is_empty()) {
		if (!da->current_is_dir() && file.ends_with(".xml")) {
			to_erase.push_back(file);
		}
		file = da->get_next();
	}
	da->list_dir_end();
	for (const String &name : to_erase) {
		const Error err = da->remove(name);
		if (err != OK) {
			return err;
		}
	}
	return OK;
}

static void _write_text(String &r_out, int p_indent, const String &p_tag, const String &p_text) {
	const String tabs = String("\t").repeat(p_indent);
	r_out += tabs + "<" + p_tag + ">\n";
	if (!p_text.is_empty()) {
		r_out += tabs + "\t" + p_text.xml_escape() + "\n";
	}
	r_out += tabs + "</" + p_tag + ">\n";
}

static String _attr(const String &p_name, const String &p_value) {
	return " " + p_name + "=\"" + p_value.xml_escape(true) + "\"";
}

static String _type_attrs(const String &p_type, const String &p_enum, bool p_is_bitfield) {
	String out = _attr("type", p_type);
	if (!p_enum.is_empty()) {
		out += _attr("enum", p_enum);
		if (p_is_bitfield) {
			out += _attr("is_bitfield", "true");
		}
	}
	return out;
}

static void _write_method_list(String &r_out, const char *p_section, const char *p_tag, const Vector<DocData::MethodDoc> &p_methods) {
	if (p_methods.is_empty()) {
		return;
	}
	r_out += String("\t<") + p_section + ">\n";
	for (const DocData::MethodDoc &m : p_methods) {
		String header = String("\t\t<") + p_tag + _attr("name", m.name);
		if (!m.qualifiers.is_empty()) {
			header += _attr("qualifiers", m.qualifiers);
		}
		r_out += header + ">\n";
		if (String(p_tag) == "method") {
			r_out += "\t\t\t<return" + _type_attrs(m.return_type.is_empty() ? String("void") : m.return_type, m.return_enum, m.return_is_bitfield) + " />\n";
		}
		for (int i = 0; i < m.arguments.size(); i++) {
			const DocData::ArgumentDoc &a = m.arguments[i];
			String param = "\t\t\t<param" + _attr("index", itos(i)) + _attr("name", a.name) + _type_attrs(a.type, a.enumeration, a.is_bitfield);
			if (!a.default_value.is_empty()) {
				param += _attr("default", a.default_value);
			}
			r_out += param + " />\n";
		}
		_write_text(r_out, 3, "description", m.description);
		r_out += String("\t\t</") + p_tag + ">\n";
	}
	r_out += String("\t</") + p_section + ">\n";
}

String MainDocTools::class_to_xml(const DocData::ClassDoc &c, bool p_use_relative_schema) {
	String out = "<?xml version=\"1.0\" encoding=\"UTF-8\" ?>\n";
	String header = "<class" + _attr("name", c.name);
	if (!c.inherits.is_empty()) {
		header += _attr("inherits", c.inherits);
	}
	header += _attr("xmlns:xsi", "http://www.w3.org/2001/XMLSchema-instance");
	header += _attr("xsi:noNamespaceSchemaLocation", p_use_relative_schema ? "../class.xsd" : "class.xsd");
	out += header + ">\n";

	_write_text(out, 1, "brief_description", c.brief_description);
	_write_text(out, 1, "description", c.description);
	out += "\t<tutorials>\n";
	for (const DocData::TutorialDoc &t : c.tutorials) {
		String link = "\t\t<link";
		if (!t.title.is_empty()) {
			link += _attr("title", t.title);
		}
		out += link + ">" + t.link.xml_escape() + "</link>\n";
	}
	out += "\t</tutorials>\n";

	_write_method_list(out, "methods", "method", c.methods);

	if (!c.properties.is_empty()) {
		out += "\t<members>\n";
		for (const DocData::PropertyDoc &p : c.properties) {
			String member = "\t\t<member" + _attr("name", p.name) + _type_attrs(p.type, p.enumeration, p.is_bitfield);
			member += _attr("setter", p.setter) + _attr("getter", p.getter);
			if (!p.default_value.is_empty()) {
				member += _attr("default", p.default_value);
			}
			out += member + ">\n";
			if (!p.description.is_empty()) {
				out += "\t\t\t" + p.description.xml_escape() + "\n";
			}
			out += "\t\t</member>\n";
		}
		out += "\t</members>\n";
	}

	_write_method_list(out, "signals", "signal", c.signals);

	if (!c.constants.is_empty()) {
		out += "\t<constants>\n";
		for (const DocData::ConstantDoc &k : c.constants) {
			String constant = "\t\t<constant" + _attr("name", k.name) + _attr("value", k.value);
			if (!k.enumeration.is_empty()) {
				constant += _attr("enum", k.enumeration);
				if (k.is_bitfield) {
					constant += _attr("is_bitfield", "true");
				}
			}
			out += constant + ">\n";
			if (!k.description.is_empty()) {
				out += "\t\t\t" + k.description.xml_escape() + "\n";
			}
			out += "\t\t</constant>\n";
		}
		out += "\t</constants>\n";
	}
	out += "</class>\n";
	return out;
}

Error MainDocTools::save_classes(const String &p_default_path, const HashMap<String, String> &p_class_path, bool p_use_relative_schema) {
	for (const KeyValue<String, DocData::ClassDoc> &E : class_list) {
		const String *mapped = p_class_path.getptr(E.key);
		const String dir = mapped ? *mapped : p_default_path;
		Error err = OK;
		Ref<FileAccess> f = FileAccess::open(dir.path_join(E.key + ".xml"), FileAccess::WRITE, &err);
		if (f.is_null()) {
			return err == OK ? ERR_CANT_CREATE : err;
		}
		f->store_string(class_to_xml(E.value, p_use_relative_schema));
	}
	return OK;
}
