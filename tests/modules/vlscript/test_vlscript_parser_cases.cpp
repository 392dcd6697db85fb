#include "tests/modules/vlscript/vlscript_test_utils.h"

#include <gtest/gtest.h>

namespace {

struct TreeCase {
	const char *name;
	const char *source;
	const char *tree;
};

// Small scripts of every grammar form with their printed trees.
const TreeCase tree_cases[] = {
	{ "classes",
			R"VL(class_name Player extends "res://base.vl".Inner
signal hit
signal moved(from: Vector2, to,)
enum State { IDLE, RUN = 2, JUMP, }
enum { A, B = 5 }
const SPEED := 10.5
static var count = 0
class Item extends Resource:
	var name: String
	class Deep:
		pass
class OneLine: var x = 1
)VL",
			R"VL(Class Player Extends "res://base.vl".Inner :
|   Signal hit(  )
|   Signal moved( from : Vector2 , to )
|   Enum State {
|   |   IDLE = 0 ,
|   |   RUN = 0 ,
|   |   JUMP = 0 ,
|   }
|   Constant SPEED
|   |   = 10.5
|   Static Variable count : Variant
|   |   = 0

|   Class Item Extends Resource :
|   |   Variable name : String
|   |   |   = <default value>

|   |   Class Deep :
|   Class OneLine :
|   |   Variable x : Variant
|   |   |   = 1

)VL" },
	{ "properties",
			R"VL(var a: int = 1:
	get:
		return a
	set(value):
		a = value
var b = 2: get = get_b, set = set_b
var c:
	set(v):
		c = v
func get_b():
	return b
func set_b(v):
	b = v
)VL",
			R"VL(Class <unnamed> :
|   Variable a : int
|   |   = 1
|   |   Get:
|   |   |   Return a
|   |   Set (value):
|   |   |   a = value

|   Variable b : Variant
|   |   = 2
|   |   Get =
|   |   |   get_b
|   |   Set ( =
|   |   |   set_b

|   Variable c : Variant
|   |   = <default value>
|   |   Set (v):
|   |   |   c = v

|   Function get_b(  ) :
|   |   Return b
|   Function set_b( v ) :
|   |   b = v
)VL" },
	{ "functions",
			R"VL(static func make(a, b: int = 2, ...rest: Array) -> void:
	pass
func bodyless()
func named_types(x: Array[int], y: Dictionary[String, float]) -> Node:
	var t: Inner.Type = null
	var u := x
	const K: int = 3
	return null
func _init():
	super()
	super.method(1)
	return
)VL",
			R"VL(Class <unnamed> :
|   Static Function make( a , b : int = 2 ) :
|   |   Pass
|   Function bodyless(  ) :
|   Function named_types( x : Array , y : Dictionary ) :
|   |   Variable t : Inner.Type
|   |   |   = <null>

|   |   Variable u : <inferred type>
|   |   |   = x

|   |   Constant K
|   |   |   = 3
|   |   Return <null>
|   Function _init(  ) :
|   |   super(  )
|   |   super.method( 1 )
|   |   Return
)VL" },
	{ "expressions",
			R"VL(func f():
	a = 1 + 2 * 3 - 4 / 5 % 6
	a = 2 ** 3 ** 2
	a = -2 ** 2
	a = not b == c
	a = b or c and d
	a = b not in c
	a = x is not int
	a = x is Node
	a = y as String
	a = p if q else r if s else t
	a = ~b & c | d ^ e << 1 >> 2
	a = b && c || !d
	a = x < y and x <= y and x > y and x >= y and x != y
	a = x in [1, 2,]
	a += 1
	a -= 1
	a *= 1
	a /= 1
	a %= 1
	a **= 1
	a <<= 1
	a >>= 1
	a &= 1
	a |= 1
	a ^= 1
	a.b.c[0] = self.d
	a = await sig
	a = PI + TAU + INF + NAN
	a = match.when
)VL",
			R"VL(Class <unnamed> :
|   Function f(  ) :
|   |   a = ((1 + (2 * 3)) - ((4 / 5) % 6))
|   |   a = ((2 ** 3) ** 2)
|   |   a = (-2 ** 2)
|   |   a = (NOT(b == c))
|   |   a = (b OR (c AND d))
|   |   a = (NOT(b IN c))
|   |   a = (NOTx IS int)
|   |   a = x IS Node
|   |   a = y AS String
|   |   a = (p) IF (q) ELSE ((r) IF (s) ELSE (t))
|   |   a = (((~b) & c) | (d ^ ((e << 1) >> 2)))
|   |   a = ((b AND c) OR (NOTd))
|   |   a = (((((x < y) AND (x <= y)) AND (x > y)) AND (x >= y)) AND (x != y))
|   |   a = (x IN [ 1 , 2 ])
|   |   a += 1
|   |   a -= 1
|   |   a *= 1
|   |   a /= 1
|   |   a %= 1
|   |   a **= 1
|   |   a <<= 1
|   |   a >>= 1
|   |   a &= 1
|   |   a |= 1
|   |   a ^= 1
|   |   a.b.c[ 0 ] = Self(<main class>).d
|   |   a = Await sig
|   |   a = (((PI + TAU) + INF) + NAN)
|   |   a = match.when
)VL" },
	{ "literals",
			R"VL(func f():
	a = [1, 0x1F, 0b101, 1_000, 1.5, 1e3, .5, -7, "s", 'q', r"raw\d", """tri
ple""", &"name", ^"a/b:c", true, false, null]
	a = {"k": 1, 2: [3]}
	a = {k = 1, "s" = 2}
	a = $Node/Child
	a = $"Quoted/Path"
	a = %Unique
	a = $/root/x
	a = preload("res://a.vl")
)VL",
			R"VL(Class <unnamed> :
|   Function f(  ) :
|   |   a = [ 1 , 31 , 5 , 1000 , 1.5 , 1000.0 , 0.5 , -7 , "s" , "q" , "raw\d" , "tri
ple" , &"name" , ^"a/b:c" , true , false , <null> ]
|   |   a = {
|   |   |   "k" : 1 ,
|   |   |   2 : [ 3 ] ,
|   |   }
|   |   a = {
|   |   |   k = 1 ,
|   |   |   "s" = 2 ,
|   |   }
|   |   a = $Node/Child
|   |   a = $Quoted/Path
|   |   a = %Unique
|   |   a = $/root/x
|   |   a = Preload ( "<missing path>" )
)VL" },
	{ "lambdas",
			R"VL(func f():
	var l = func(x): return x + 1
	var m = func named(a, b):
		var c = a
		return c
	call_it(func(): pass, 2)
	call_it(func():
		print(1)
		print(2)
	, 3)
)VL",
			R"VL(Class <unnamed> :
|   Function f(  ) :
|   |   Variable l : Variant
|   |   |   = Lambda <anonymous>( x ) :
|   |   |   |   Return (x + 1)
|   |   |   | captures [  ]


|   |   Variable m : Variant
|   |   |   = Lambda named( a , b ) :
|   |   |   |   Variable c : Variant
|   |   |   |   |   = a

|   |   |   |   Return c
|   |   |   | captures [  ]


|   |   call_it( Lambda <anonymous>(  ) :
|   |   |   Pass
|   |   | captures [  ]
|   |    , 2 )
|   |   call_it( Lambda <anonymous>(  ) :
|   |   |   print( 1 )
|   |   |   print( 2 )
|   |   | captures [  ]
|   |    , 3 )
)VL" },
	{ "statements",
			R"VL(func f():
	for i in range(3):
		if i == 1:
			continue
		elif i == 2:
			break
		else:
			pass
	for j: int in [1]:
		pass
	while true:
		break
	assert(a)
	assert(a, "msg",)
	breakpoint
	var x = 1; var y = 2
	if x: return
	"doc string"
)VL",
			R"VL(Class <unnamed> :
|   Function f(  ) :
|   |   For i IN range( 3 ) :
|   |   |   If (i == 1) :
|   |   |   |   Continue
|   |   |   Else :
|   |   |   |   If (i == 2) :
|   |   |   |   |   Break
|   |   |   |   Else :
|   |   |   |   |   Pass
|   |   For j IN [ 1 ] :
|   |   |   Pass
|   |   While true :
|   |   |   Break
|   |   Assert ( a )
|   |   Assert ( a )
|   |   Breakpoint
|   |   Variable x : Variant
|   |   |   = 1

|   |   Variable y : Variant
|   |   |   = 2

|   |   If x :
|   |   |   Return
|   |   "doc string"
)VL" },
	{ "match",
			R"VL(func f(v):
	match v:
		1, 2:
			pass
		"s":
			pass
		var bound when bound > 3:
			pass
		[1, var a, ..]:
			pass
		{"k": var b, "j", ..}:
			pass
		x.y:
			pass
		_:
			pass
)VL",
			R"VL(Class <unnamed> :
|   Function f( v ) :
|   |   Match v :
|   |   |   1 , 2 :
|   |   |   |   Pass
|   |   |   "s" :
|   |   |   |   Pass
|   |   |   Var bound :
|   |   |   |   Pass
|   |   |   [ 1 , Var a , .. ] :
|   |   |   |   Pass
|   |   |   { "k" : Var b , "j" : <any value> , .. } :
|   |   |   |   Pass
|   |   |   x.y :
|   |   |   |   Pass
|   |   |   _ :
|   |   |   |   Pass
)VL" },
	{ "continuation",
			R"VL(func f():
	var a = 1 + \
		2
	var b = [
1,
	2]
)VL",
			R"VL(Class <unnamed> :
|   Function f(  ) :
|   |   Variable a : Variant
|   |   |   = (1 + 2)

|   |   Variable b : Variant
|   |   |   = [ 1 , 2 ]

)VL" },
};

TEST(VLScriptParserTree, GrammarFormsPrintAsExpected) {
	for (const TreeCase &c : tree_cases) {
		VLParseResult r = vl_parse(c.source);
		EXPECT_EQ(r.errors, "") << c.name;
		EXPECT_EQ(r.tree, c.tree) << c.name;
	}
}

struct ErrorCase {
	const char *name;
	const char *source;
	const char *errors;
};

// Faulty scripts with every error they report, as "line:column: message".
const ErrorCase error_cases[] = {
	{ "e1",
			R"VL(func f():
	break
)VL",
			R"VL(2:5: Cannot use "break" outside of a loop.
)VL" },
	{ "e2",
			R"VL(func f():
	for i in x:
		var l = func():
			break
)VL",
			R"VL(4:13: Cannot use "break" outside of a loop.
)VL" },
	{ "e3",
			R"VL(var a
func a():
	pass
)VL",
			R"VL(2:6: Function "a" has the same name as a previously declared variable.
)VL" },
	{ "e4",
			R"VL(enum { B }
const B = 1
)VL",
			R"VL(2:7: Constant "B" has the same name as a previously declared enum value.
)VL" },
	{ "e5",
			R"VL(enum E { A, A }
)VL",
			R"VL(1:13: Name "A" was already in this enum (at line 1).
)VL" },
	{ "e6",
			R"VL(extends 1
)VL",
			R"VL(1:9: Only strings or identifiers can be used after "extends", found "int" instead.
)VL" },
	{ "e7",
			R"VL(class_name A, B
)VL",
			R"VL(1:12: Expected end of statement after class_name statement, found "," instead.
)VL" },
	{ "e8",
			R"VL(class X extends A:
	extends B
	pass
)VL",
			R"VL(2:5: Cannot use "extends" more than once in the same class.
)VL" },
	{ "e9",
			R"VL(export var x
foo
1
)VL",
			R"VL(1:1: The "export" keyword was removed in Vorel 4. Use an export annotation ("@export", "@export_range", etc.) instead.
2:1: Unexpected identifier "foo" in class body.
3:1: Unexpected "Literal" in class body.
)VL" },
	{ "e10",
			R"VL(@export
enum E { A }
)VL",
			R"VL(2:1: Annotation "@export" cannot be applied to a enum.
1:1: Annotation "@export" does not precede a valid target, so it will have no effect.
)VL" },
	{ "e11",
			R"VL(@onready
func f():
	pass
)VL",
			R"VL(2:1: Annotation "@onready" cannot be applied to a function.
1:1: Annotation "@onready" does not precede a valid target, so it will have no effect.
)VL" },
	{ "e12",
			R"VL(func f(a = 1, b):
	pass
func g(...r = 1):
	pass
func h(...r, x):
	pass
func i(a, a):
	pass
)VL",
			R"VL(1:15: Cannot have mandatory parameters after optional parameters.
3:15: The rest parameter cannot have a default value.
5:14: Cannot have parameters after the rest parameter.
7:11: Parameter with name "a" was already declared for this function.
)VL" },
	{ "e13",
			R"VL(func f():
	var x: void
)VL",
			R"VL(2:12: "void" is only allowed for a function return type.
)VL" },
	{ "e14",
			R"VL(func _static_init(a):
	pass
)VL",
			R"VL(1:20: Static constructor must be declared static.
1:20: Static constructor cannot have parameters.
)VL" },
	{ "e15",
			R"VL(func _init():
	return 1
)VL",
			R"VL(2:5: Constructor cannot return a value.
)VL" },
	{ "e16",
			R"VL(func f():
	x = y = 1
	1 = 2
	var c = x as
	var d = a ? b
	yield(1)
	await
)VL",
			R"VL(2:11: Assignment is not allowed inside an expression.
3:7: Only identifier, attribute access, and subscription access can be used as assignment target.
4:15: Expected type specifier after "as".
5:15: Unexpected "?" in source. If you want a ternary operator, use "truthy_value if true_condition else falsy_value".
5:15: Expected end of statement after variable declaration, found "Identifier" instead.
6:5: "yield" was removed in Vorel 4. Use "await" instead.
6:10: Expected statement, found "(" instead.
7:5: Expected signal or coroutine after "await".
)VL" },
	{ "e17",
			R"VL(func f():
	if true:
	pass
)VL",
			R"VL(2:13: Expected indented block after "if" block.
)VL" },
	{ "e18",
			R"VL(func f(p):
	var p = 1
	const p = 2
)VL",
			R"VL(2:9: There is already a parameter named "p" declared in this scope.
3:11: There is already a variable named "p" declared in this scope.
)VL" },
	{ "e19",
			R"VL(func f():
	match x:
		var a, 1:
			pass
		[.., 1]:
			pass
		..:
			pass
		[var b, var b]:
			pass
		{"k": ..}:
			pass
)VL",
			R"VL(3:16: Cannot use a variable bind with multiple patterns.
5:14: The ".." pattern must be the last element in the pattern array.
7:9: Rest pattern can only be used inside array and dictionary patterns.
9:21: Bind variable name "b" was already used in this pattern.
11:15: The ".." pattern cannot be used as a value.
)VL" },
	{ "e20",
			R"VL(func f():
	$1
	$a//b
	super()
	(a + b)(1)
	()
)VL",
			R"VL(2:5: Expected node path as string or identifier after "$".
2:6: Expected statement, found "Literal" instead.
3:8: "/" is only valid at the beginning of the path or after a node name.
3:9: Expected statement, found "Identifier" instead.
5:12: Cannot call on an expression. Use ".call()" if it's a Callable.
6:5: Expected grouping expression.
6:6: Expected statement, found ")" instead.
)VL" },
	{ "e21",
			R"VL(var d = {a = 1, b: 2}
var e = {1 = 2}
var f = {1 2}
)VL",
			R"VL(1:18: Expected "=" after dictionary key. Mixing dictionary styles is not allowed.
1:20: Expected expression as dictionary value.
2:10: Expected identifier or string as Lua-style dictionary key (e.g "{ key = value }").
3:10: Expected ":" or "=" after dictionary key.
3:10: Expected ":" after dictionary key.
)VL" },
	{ "e22",
			R"VL(@tool(1)
@export_range(1)
@export_enum()
@icon(x)
@deprecated
@experimental
@tutorial
@nothing
var v
)VL",
			R"VL(1:9: Annotation "@tool" requires at most 0 arguments, but 1 were given.
2:17: Annotation "@export_range" requires at least 2 arguments, but 1 were given.
3:15: Annotation "@export_enum" requires at least 1 arguments, but 0 were given.
4:7: Argument 1 of annotation "@icon" must be a string literal.
5:1: "@deprecated" annotation does not exist. Use "## @deprecated: Reason here." instead.
6:1: "@experimental" annotation does not exist. Use "## @experimental: Reason here." instead.
7:1: "@tutorial" annotation does not exist. Use "## @tutorial(Title): https://example.com" instead.
8:1: Unrecognized annotation: "@nothing".
)VL" },
	{ "e23",
			R"VL(func f():
	@onready
	var x = 1
extends Node
)VL",
			R"VL(2:5: Annotation "@onready" is not allowed in this level.
4:1: Unexpected "extends" in class body.
)VL" },
	{ "e24",
			R"VL(class_name A
class_name B
)VL",
			R"VL(2:1: "class_name" can only be used once.
)VL" },
	{ "e25",
			R"VL(static const X = 1
static static func g():
	pass
)VL",
			R"VL(1:1: Expected "func" or "var" after "static".
2:1: Expected "func" or "var" after "static".
)VL" },
	{ "e26",
			R"VL(func f():
	class X:
		pass
)VL",
			R"VL(2:5: Expected statement, found "class" instead.
3:1: Expected statement, found "Indent" instead.
5:1: Expected end of file.
)VL" },
	{ "e27",
			R"VL(	var x = 1
var y = 2
)VL",
			R"VL(1:1: Unexpected "Indent" in class body.
1:14: Expected end of file.
)VL" },
	{ "e28",
			R"VL(func f():
  var a = 1
	var b = 2
)VL",
			R"VL(2:12: Used tab character for indentation instead of space as used before in the file.
3:1: Expected statement, found "Indent" instead.
5:1: Expected end of file.
)VL" },
	{ "e29",
			R"VL(var s = "unterminated
)VL",
			R"VL(1:7: Unterminated string.
1:7: Expected expression for variable initial value after "=".
)VL" },
	{ "e30",
			R"VL(var x = 0x
var y = 0b2
var z = 1__0
var w = 1.5.3
var h = 0x1.5
var i = 12abc
)VL",
			R"VL(1:7: Expected hexadecimal digit after "0x".
1:7: Expected expression for variable initial value after "=".
2:7: Expected binary digit after "0b".
3:9: Multiple underscores cannot be adjacent in a numeric literal.
4:9: Cannot use a decimal point twice in a number.
4:9: Expected end of statement after variable declaration, found "Literal" instead.
5:9: Cannot use a decimal point in a hexadecimal number.
5:9: Expected end of statement after variable declaration, found "Literal" instead.
6:9: Invalid numeric notation.
6:9: Expected end of statement after variable declaration, found "Identifier" instead.
)VL" },
	{ "e31",
			R"VL(var q = '\q'
var u = '\uDE00'
)VL",
			R"VL(1:9: Invalid escape in string.
2:9: Invalid UTF-16 sequence in string, unpaired trail surrogate.
)VL" },
	{ "e32",
			R"VL(var a = (]
var b = )
)VL",
			R"VL(1:9: Closing "]" doesn't match the opening "(".
1:9: Expected grouping expression.
1:9: Expected expression for variable initial value after "=".
1:9: Expected end of statement after variable declaration, found "var" instead.
2:7: Closing ")" doesn't have an opening counterpart.
2:7: Expected expression for variable initial value after "=".
)VL" },
	{ "e33",
			R"VL(var x = 1 ¤ 2
)VL",
			R"VL(1:9: Invalid character "¤" (U+00A4).
1:9: Expected end of statement after variable declaration, found "Literal" instead.
)VL" },
	{ "e34",
			R"VL(func f():
	var x = 1 +
)VL",
			R"VL(2:15: Expected expression after "+" operator.
)VL" },
	{ "e35",
			R"VL(var x = super()
var y = {
)VL",
			R"VL(1:14: Cannot use implicit "super" call outside of a function.
1:14: Expected expression for variable initial value after "=".
1:14: Expected end of statement after variable declaration, found ")" instead.
2:9: Expected expression as dictionary key.
2:9: Expected ":" or "=" after dictionary key.
2:9: Expected ":" after dictionary key.
2:9: Expected expression as dictionary value.
2:9: Expected closing "}" after dictionary elements.
)VL" },
	{ "e36",
			R"VL(func f(
)VL",
			R"VL(1:7: Expected closing ")" after function parameters.
)VL" },
};

TEST(VLScriptParserErrors, ReportMessageAndPosition) {
	for (const ErrorCase &c : error_cases) {
		VLParseResult r = vl_parse(c.source);
		EXPECT_EQ(r.errors, c.errors) << c.name;
		EXPECT_EQ(r.error, ERR_PARSE_ERROR) << c.name;
	}
}

} // namespace
