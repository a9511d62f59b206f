/*
 * Tests the query language at two levels. Evaluate parses and computes an expression without a
 * database and turns the value, the failure or the parse position into text to compare. The Oql
 * fixture runs statements against stored trips through a CountingQuery, whose count shows whether
 * an index narrowed the search or the whole table was read. Select resets that count at each run,
 * while parameters stay in the query when its text changes.
 */
#include "objectdb/query/oql_eval_context.h"
#include "objectdb/query/oql_parser.h"
#include "objectdb/trips_fixture.h"

namespace kest::orbisdb {
namespace {

/// The value of a statement without fields, its failure, or where it does not parse.
std::string Evaluate(const std::u16string& text) {
    hlvCOQLParseResultPtr statement;
    // A failed parse still fills in the statement, which carries the position of the error.
    if (!hlvCOQLParser::ParseStatement(text, &statement)) {
        return "stops at " + std::to_string(statement->errorPosition);
    }
    const auto context = MakeObject<hlvCOQLEvalContext>();
    // @E stands for an empty operand. It needs the one empty value, because a parameter without
    // values is an error of its own.
    const auto empty = MakeObject<hlvCOQLParameter>();
    empty->AddValue(Variant());
    context->GetParamMap()->SetParam(u"E", empty);

    Variant value;
    const Status status = statement->expression->Evaluate(value, *context);
    // Failures are negative, so the sign is turned for the hex digits and written in front.
    return status == kOk ? Describe(value) : StringPrintf("-0x%X", -status);
}

// Operators && and || have equal rank and run from left to right: 1 || 0 && 0 is (1 || 0) && 0,
// hence 0. Both sides are always computed, so 1 || @E fails despite the 1 on its left.
TEST(OqlExpression, ValuesAndFailures) {
    // Two whole numbers divide to a whole number, and one with a point makes the result a double.
    // A number too large for a long stops at its maximum. Ordering an empty value against a number
    // gives 0 whichever way it is asked, but adding to it fails. Parameter names are matched with
    // their case, so @e is not @E.
    const std::pair<const char16_t*, const char*> cases[] = {
        {u"1 + 2 * 3 - 4 - -1 \t", "long 4"},
        {u"(1 + 2) * 3", "long 9"},
        {u"7 / 2", "long 3"},
        {u"7. / 2", "double 3.5"},
        {u"1.5E3 + 1E-1", "double 1500.1"},
        {u"2.0-1", "double 1"},
        {u"99999999999", "long 2147483647"},
        {u"1 || 0 && 0", "bool 0"},
        {u"1 + 1 == 2 && !(2 <= 1)", "bool 1"},
        {u"'a\"' + \"b'\" + 1", "text a\"b'1"},
        {u"'ab' + 'c' LIKE 'a%c' == 1", "bool 1"},
        {u"5 LIKE '5'", "bool 0"},
        {u"@E == @E && @E <= @E && @E != 1", "bool 1"},
        {u"@E < 1 || @E >= 1 || @E != @E", "bool 0"},
        {u"-@E", "empty"},
        {u"@E + 1", "-0x10011"},
        {u"1 || @E", "-0x10011"},
        {u"1 < 'a'", "-0x10011"},
        {u"7 / '0'", "-0x10011"},
        {u"1 || 7 / (1 == 2)", "-0x10012"},
        {u"-'a'", "-0x1000F"},
        {u"@e", "-0x10019"},
    };
    for (const auto& [text, expected] : cases)
        EXPECT_EQ(Evaluate(text), expected) << Utf16ToUtf8(text);
}

TEST(OqlExpression, WhatDoesNotParse) {
    // The number is the offset, from 0, at which the first piece that does not fit begins. In 1 +
    // 'a the unclosed text begins at 4; where something is missing at the end, as in (1, it is the
    // length of the text.
    const std::pair<const char16_t*, int> cases[] = {
        {u"  ", 2},        {u"a = 1", 2},       {u"a <> 1", 3}, {u"1\n", 1},  {u"1e5", 0},
        {u"1E+5", 0},      {u".5", 0},          {u"2.-1", 0},   {u"--1", 1},  {u"x like 'a'", 2},
        {u"x LIKE'a'", 2}, {u"'it''s'", 4},     {u"1 + 'a", 4}, {u"@P_1", 2}, {u"@", 0},
        {u"(1", 2},        {u"Route. Name", 5},
    };
    for (const auto& [text, position] : cases) {
        EXPECT_EQ(Evaluate(text), "stops at " + std::to_string(position)) << Utf16ToUtf8(text);
    }
}

TEST(OqlExpression, DepthIsLimited) {
    const auto repeat = [](std::u16string_view piece, int count) {
        std::u16string text;
        while (count-- > 0) text += piece;
        return text;
    };
    // 200 levels must still work: 1 plus 200 additions gives 201.
    EXPECT_EQ(Evaluate(repeat(u"(", 200) + u"1" + repeat(u"+1)", 200)), "long 201");
    // The parser has to give up by itself at such depth, before recursion exhausts the stack. The
    // closing x completes the chains of 1+ and a.b., so only their length is left to refuse.
    for (const char16_t* piece : {u"(", u"1+", u"a.b."}) {
        EXPECT_THAT(Evaluate(repeat(piece, 200000) + u"x"), testing::StartsWith("stops"));
    }
}

class CountingQuery : public hlvCOQLQuery {
public:
    // Counts before judging, so records that the statement rejects are included.
    Status Filter(hlvCOdbRecord* record) override {
        ++recordsRead;
        return hlvCOQLQuery::Filter(record);
    }

    int recordsRead = 0;
};

class Oql : public TripsTest {
protected:
    Names Select(int32_t table, const char16_t* text) {
        m_query->SetQueryText(text);
        m_query->recordsRead = 0;
        return NamesOf(All(table, m_query));
    }

    // A bad statement may be noticed at the opening or only when a record is judged, so the first
    // failure of the two is returned.
    Status FirstStatus(const char16_t* text) {
        m_query->SetQueryText(text);
        hlvCOdbRowsetPtr rowset;
        const Status status = m_db->OpenRowset(kPoint, m_query, &rowset);
        return status == kOk ? rowset->MoveFirst() : status;
    }

    // An empty list of values is allowed and gives a parameter that exists but has no value.
    void SetParameter(const char16_t* name, const std::vector<Variant>& values) {
        const auto parameter = MakeObject<hlvCOQLParameter>();
        for (const Variant& value : values) parameter->AddValue(value);
        hlvCOdbObjectPtr<hlvCOQLParameterMap> parameters;
        m_query->GetParamMap(&parameters);
        parameters->SetParam(name, parameter);
    }

    void StoreNumberedPoints() {
        hlvCOdbLocalTrans transaction(m_db.Context(), true);
        for (int32_t x = 1; x <= 100; ++x) {
            Stored(kPoint, nullptr,
                   {{u"Name", Variant(x)}, {u"x", Variant(x)}, {u"Lat", Variant(x)}});
        }
        // Ending with true keeps the records; leaving without it would undo all hundred.
        transaction.End(true);
    }

    hlvCOdbObjectPtr<CountingQuery> m_query = MakeObject<CountingQuery>();
};

TEST_F(Oql, ParametersAreReadAtEveryRun) {
    int32_t code = 0;
    for (const char16_t* name : {u"a", u"b"}) {
        for (uint32_t time : {1u, 2u}) {
            Stored(kWaypoint, name,
                   {{u"Code", Variant(++code)}, {u"TimeStamp", Variant(FileTime{time, 7})}});
        }
    }
    // The text is set once and only the parameters change between the runs. Codes count up in the
    // order stored, so "a" at time 2 has 2 and "b" at time 1 has 3.
    m_query->SetQueryText(u"Name == @P0 && TimeStamp==@P1");
    const auto find = [&](const char16_t* name, uint32_t time) {
        SetParameter(u"P0", {Variant(name)});
        SetParameter(u"P1", {Variant(FileTime{time, 7})});
        const RecordList found = All(kWaypoint, m_query);
        return found.size() == 1 ? LongOf(found[0], u"Code") : -1;
    };
    EXPECT_EQ(find(u"a", 2), 2);
    EXPECT_EQ(find(u"b", 1), 3);
}

TEST_F(Oql, BadStatementsGiveTheirStatus) {
    // With no point stored, the first move would have nothing to judge, and the empty statement
    // could not give kOk.
    Stored(kPoint, u"p");
    SetParameter(u"None", {});
    SetParameter(u"Two", {Variant(1), Variant(2)});
    EXPECT_EQ(FirstStatus(u""), kOk);
    EXPECT_EQ(FirstStatus(u"a = 1"), kErrInvalidStatement);
    EXPECT_EQ(FirstStatus(u"x == @P0"), kErrParameterNotFound);
    EXPECT_EQ(FirstStatus(u"x == @None"), kErrParameterWithoutValue);
    EXPECT_EQ(FirstStatus(u"x == @Two"), kErrParameterMultiValued);
    EXPECT_EQ(FirstStatus(u"y == 1"), kErrNoSuchField);
    EXPECT_EQ(FirstStatus(u"Track.Name == 'a'"), kErrUnknownReference);
}

TEST_F(Oql, AnIndexIsUsedOnlyWhereItMissesNothing) {
    m_layout.name = u"More indexes";
    m_layout.Table(kPoint).indexes.push_back({20, u"IX_Lat", {6}, kIndexDescending});
    Reopen();
    StoreNumberedPoints();
    // Position 41 counts from 0, so this is the point with x 42.
    const std::u16string oid = Utf8ToUtf16(std::to_string(All(kPoint).at(41)->GetOID()));

    // The last number is the count of records read: 100 means the whole table, and less means an
    // index. For x >= 5 && x < 10 the walk starts at 5 and ends on reading 10, which makes 6. With
    // the comparisons swapped it starts at 9 and goes down to 4, also 6, in reverse order.
    // Equality on x is preferred to the range before it, so x == 7 reads one record. A sum, an OR
    // or a value of another type, such as 98.5 for x, rules the index out.
    const std::tuple<std::u16string, Names, int> cases[] = {
        {u"x >= 5 && x < 10", {"5", "6", "7", "8", "9"}, 6},
        {u"x < 10 && x >= 5", {"9", "8", "7", "6", "5"}, 6},
        {u"x + 0 >= 5 && x + 0 < 10", {"5", "6", "7", "8", "9"}, 100},
        {u"98 < x", {"99", "100"}, 2},
        {u"x > 98.5", {"99", "100"}, 100},
        {u"Lat > 97 && Lat <= 99", {"98", "99"}, 3},
        {u"x == 1 || x == 2", {"1", "2"}, 100},
        {u"x > -1 && Name == '7' && x == 7", {"7"}, 1},
        {u"Name == 7.0", {"7"}, 100},
        {u"Name LIKE '10%'", {"10", "100"}, 2},
        {u"Name LIKE '10'", {"10"}, 1},
        {u"Name LIKE '1?0'", {"100"}, 100},
        {u"x LIKE '1%'", {}, 100},
        {u"x > 1 && OID == " + oid + u".0", {"42"}, 1},
        {u"oid == " + oid, {"42"}, 100},
    };
    for (const auto& [text, expected, recordsRead] : cases) {
        SCOPED_TRACE(Utf16ToUtf8(text));
        EXPECT_EQ(Select(kPoint, text.c_str()), expected);
        EXPECT_EQ(m_query->recordsRead, recordsRead);
    }
}

TEST_F(Oql, CaseCountsEvenOnAnIndexThatIgnoresIt) {
    m_layout.name = u"More indexes";
    m_layout.Table(kRoute).indexes.push_back({kByName, u"IX_Name", {1}});
    Reopen();
    for (const char16_t* name : {u"ab", u"Abc", u"abc", u"Z", u"b"}) Stored(kRoute, name);
    EXPECT_EQ(Select(kRoute, u"Name LIKE 'ab%'"), (Names{"ab", "abc"}));
    // The index yields "ab", "Abc" and "abc" for the prefix, and the filter then drops "Abc".
    EXPECT_EQ(m_query->recordsRead, 3);
    // By character code both A and Z come before a. In an index that ignores case Z comes after
    // it, so a walk there would miss "Z".
    EXPECT_EQ(Select(kRoute, u"Name < 'a'"), (Names{"Abc", "Z"}));
}

TEST_F(Oql, JoinsReachBoundRecords) {
    const auto a = Stored(kRoute, u"a");
    StoredPoint(a, u"a1", {{u"x", Variant(5)}});
    StoredPoint(Stored(kRoute, u"b"), u"b1", {{u"x", Variant(2)}});
    Stored(kPoint, u"loose", {{u"x", Variant(1)}});

    EXPECT_EQ(Select(kPoint, u"Route.Name == 'a'"), Names{"a1"});
    // "loose" meets x == 1 but has no route, and an inner join drops it before that can count.
    EXPECT_EQ(Select(kPoint, u"Route.Route.Name == 'a' || x == 1"), Names{"a1"});
    EXPECT_EQ(Select(kRoute, u"Points.x < 3"), Names{"b"});
    m_query->SetJoinAlgorithm(kOuterJoin);
    EXPECT_EQ(Select(kPoint, u"Route.Name == 'a' || x == 1"), (Names{"a1", "loose"}));
    // The outer join keeps "loose" in play, yet its missing route name does not satisfy != either.
    EXPECT_EQ(Select(kPoint, u"Route.Name != 'a'"), Names{"b1"});
}

TEST_F(Oql, EachRecordOfAJoinIsJudgedWithItsOwnBoundRecords) {
    const auto route = Stored(kRoute, u"r");
    for (const char16_t* name : {u"no", u"yes"}) {
        StoredPoint(route, u"p", {{u"Next", Variant(Stored(kPoint, name)->GetOID())}});
    }
    // The two points differ only in their Next record. The second matches only if its own is
    // fetched, not the one left from the first.
    EXPECT_EQ(Select(kRoute, u"Points.Next.Name == 'yes'"), Names{"r"});
    EXPECT_EQ(Select(kRoute, u"Points.Next.Name == 'other'"), Names{});
}

TEST_F(Oql, SeveralJoinsTryEveryCombination) {
    const auto route = Stored(kRoute, u"r");
    const auto start = StoredPoint(route, u"start", {{u"x", Variant(1)}});
    StoredPoint(route, u"end", {{u"x", Variant(2)}, {u"Next", Variant(start->GetOID())}});
    // The First key lies in the route, so it is the route that is written afterwards.
    ASSERT_EQ(start->BindRecord(route, kFirstPoint), kOk);
    ASSERT_EQ(route->Write(), kOk);

    for (hlvJoinAlg algorithm : {kInnerJoin, kOuterJoin}) {
        m_query->SetJoinAlgorithm(algorithm);
        // One combination has to meet both conditions: Points at "end", with x 2, and First at
        // "start", with x 1.
        EXPECT_EQ(Select(kRoute, u"Points.x == 2 && First.x == 1"), Names{"r"});
        EXPECT_EQ(Select(kRoute, u"Points.Next.x == First.x"), Names{"r"});
        EXPECT_EQ(Select(kRoute, u"Points.x < First.x"), Names{});
    }
    // The outer join from the last pass still applies. "start" has no Next, so the left side is
    // not met and Points.x == 2 decides.
    EXPECT_EQ(Select(kRoute, u"First.Next.x == 1 || Points.x == 2"), Names{"r"});
}

}  // namespace
}  // namespace kest::orbisdb
