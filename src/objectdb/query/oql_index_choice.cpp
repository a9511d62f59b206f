/*
 * Derives a seek from a parsed statement without evaluating it. The top-level "&&" chain is split
 * into comparisons of the record's own fields with constants, which are then tried in the order of
 * the text against the object id and the one-field indexes of the table. A step that cannot serve
 * a comparison exactly returns nothing, and the next comparison gets its turn. A second comparison
 * on the chosen index can close the range; its condition is then tested against records to tell
 * where the scan ends.
 */
#include "objectdb/query/oql_index_choice.h"

#include <string>
#include <vector>

#include "objectdb/layout/table_layout.h"
#include "objectdb/records/record.h"
#include "platform/base/text_encoding.h"

namespace kest::orbisdb {
namespace {

using Candidate = hlvCOQLIdxCandidate;

struct IndexedOperator {
    hlv_bops operation;
    /// The same comparison with its sides exchanged.
    hlv_bops mirrored;
    // The seek for an index in ascending order; IndexSeekFor goes through `mirrored` for a
    // descending one.
    hlvSeekType seekType;
};

constexpr IndexedOperator kIndexedOperators[] = {
    {kOqlLess, kOqlGreater, kKeysBelow}, {kOqlLessOrEqual, kOqlGreaterOrEqual, kKeysUpTo},
    {kOqlGreater, kOqlLess, kKeysAbove}, {kOqlGreaterOrEqual, kOqlLessOrEqual, kKeysFrom},
    {kOqlEqual, kOqlEqual, kKeysEqual},  {kOqlLike, kOqlLike, kTextPrefix},
};

const IndexedOperator* FindIndexedOperator(hlv_bops operation) {
    for (const IndexedOperator& row : kIndexedOperators) {
        if (row.operation == operation) return &row;
    }
    return nullptr;
}

/// A pattern helps when it is a whole text, or a prefix followed by one "%".
std::optional<Candidate> PatternCandidate(const hlvstring_t& field, const Variant& value) {
    // "ab%" becomes a search for the prefix "ab", and "ab" an equality. "a%b" and "a?%" still hold
    // a wildcard once the last "%" is off, so they give no candidate.
    if (value.GetVarType() != stdvtString) return std::nullopt;
    std::u16string text(ViewOrEmpty(value.GetString()));
    const bool isPrefix = text.ends_with(u'%');
    if (isPrefix) text.pop_back();
    if (text.find_first_of(u"%?") != std::u16string::npos) return std::nullopt;
    return Candidate{field, isPrefix || text.empty() ? kOqlLike : kOqlEqual, Variant(text.c_str())};
}

std::optional<Candidate> CandidateOf(const hlvCOQLBinaryOpNode& node,
                                     const hlvBCASTNode* ownEntity) {
    const IndexedOperator* row = FindIndexedOperator(node.GetOperator());
    // With the constant on the left the operator is exchanged too: "5 < Age" becomes Age > 5.
    const bool mirrored = dynamic_cast<const hlvCOQLValueNode*>(&node.Operand(0)) != nullptr;
    const auto* field = dynamic_cast<const hlvCOQLLiteralNode*>(&node.Operand(mirrored ? 1 : 0));
    const auto* constant = dynamic_cast<const hlvCOQLValueNode*>(&node.Operand(mirrored ? 0 : 1));
    // A parameter is no value node, and neither is -5, which is a unary minus over 5, so neither
    // gives a candidate. A field of a joined entity belongs to another record and cannot be sought
    // in this table.
    if (!row || !field || !constant || field->GetEntity() != ownEntity) return std::nullopt;

    if (row->operation == kOqlLike) {
        // In a mirrored LIKE the field is the pattern, which gives no constant to seek.
        return mirrored ? std::nullopt : PatternCandidate(field->GetName(), constant->GetValue());
    }
    return Candidate{field->GetName(), mirrored ? row->mirrored : row->operation,
                     constant->GetValue()};
}

void CollectIndexCandidates(const hlvBCOQLNode& node, const hlvBCASTNode* ownEntity,
                            std::vector<Candidate>& candidates) {
    const auto* binary = dynamic_cast<const hlvCOQLBinaryOpNode*>(&node);
    if (!binary) return;
    // Both sides of "&&" must hold, so a seek for one side misses no match. Under "||" a record
    // may match by the other side, so that node yields nothing: "(A == 1 || B == 2) && C == 3"
    // gives only C == 3.
    if (binary->GetOperator() == kOqlAnd) {
        CollectIndexCandidates(node.Operand(0), ownEntity, candidates);
        CollectIndexCandidates(node.Operand(1), ownEntity, candidates);
    } else if (const auto candidate = CandidateOf(*binary, ownEntity)) {
        candidates.push_back(*candidate);
    }
}

/// The constant as a key for the field, unless a seek with it would miss records that match.
std::optional<Variant> ExactKey(const Candidate& candidate, CEPROPID fieldPropId) {
    const bool isTextField = PropType(fieldPropId) == kPropTypeString;
    const bool isTextValue = candidate.value.GetVarType() == stdvtString;
    // A text field is read as a number beside a number, so that "05" equals 5.
    if (isTextField ? !isTextValue : candidate.operation == kOqlLike) return std::nullopt;

    Variant key = candidate.value;
    // Fitting may change the constant. If 2.5 became 2 for a field of whole numbers, the
    // comparison with the original would show it, and the comparison goes without a seek.
    if (!key.FitToField(fieldPropId) || key.Compare(candidate.value) != cmpEqual) {
        return std::nullopt;
    }
    return key;
}

std::optional<IndexChoice> OidSeekFor(const Candidate& candidate) {
    if (candidate.field != u"OID" || candidate.operation != kOqlEqual) return std::nullopt;
    const std::optional<Variant> oid = ExactKey(candidate, kPropTypeLong);
    if (!oid) return std::nullopt;
    return IndexChoice{nullptr, kPrimaryKeys, *oid, nullptr};
}

hlvCDbIndexLayout* GetIndexForEntry(const hlvCDbTableLayout& table, const Candidate& candidate) {
    // That name reads the object id even where the table has such a field.
    if (candidate.field.compare_nocase(u"OID")) return nullptr;
    for (hlvCDbIndexLayout* index : table.EnumIndexes()) {
        const hlvCDbFieldLayout* field = table.FindField(index->GetFieldAt(0));
        // A longer index is passed over even if its first field fits. IndexSeekFor dereferences
        // the field of the returned index unchecked, which relies on the test for `field` here.
        if (index->GetFieldCount() != 1 || index->IsProviderFunction() || !field) continue;
        if (field->GetName().compare_nocase(candidate.field)) return index;
    }
    return nullptr;
}

std::optional<IndexChoice> IndexSeekFor(const hlvCDbTableLayout& table,
                                        const Candidate& candidate) {
    hlvCDbIndexLayout* index = GetIndexForEntry(table, candidate);
    if (!index) return std::nullopt;
    const hlvCDbFieldLayout& field = *table.FindField(index->GetFieldAt(0));
    const std::optional<Variant> key = ExactKey(candidate, field.GetPropId());
    // An index that ignores case is in another order than the statement's comparisons.
    const bool isRange = candidate.operation & (kOqlUpperBounds | kOqlLowerBounds);
    const bool foldsCase = field.GetType() == kPropTypeString && field.HasFlag(kFieldIgnoreCase);
    // Equality and prefix searches stay possible where case is ignored, as they do not depend on
    // how keys of different case are ordered.
    if (!key || (isRange && foldsCase)) return std::nullopt;

    const IndexedOperator* row = FindIndexedOperator(candidate.operation);
    // In a descending index the greater keys come first, so Age > 5 takes the seek type of "<",
    // kKeysBelow. Equality and LIKE are their own mirrors. The row is never null, since candidates
    // carry only operators from the table.
    if (index->GetFlags() & kIndexDescending) row = FindIndexedOperator(row->mirrored);
    return IndexChoice{index, row->seekType, *key, nullptr};
}

}  // namespace

Status hlvCOQLCondition::Filter(const hlvCOdbRecord& record) const {
    const Variant* field = record.GetFieldByName(m_bound.field);
    if (!field) return kErrNoSuchField;
    // ApplyOperator writes its result over the left side, so it gets a copy and the record keeps
    // its field.
    Variant inRange = *field;
    if (!ApplyOperator(m_bound.operation, inRange, m_bound.value)) return kErrBinaryOperation;
    // Ending the scan, instead of rejecting one record, relies on records arriving in the order of
    // the index: once one lies beyond the bound, so do those after it.
    return inRange.GetBool() ? kOk : kFilterEndScan;
}

bool hlvCOQLCondition::IsLimitedRange(hlv_bops a, hlv_bops b) {
    // Each operator is one bit, so the union shows both directions: "<" with ">=" gives 0x9, which
    // meets both masks, while "<" with "<=" gives 0x3 and meets only the upper one.
    return ((a | b) & kOqlUpperBounds) && ((a | b) & kOqlLowerBounds);
}

std::optional<IndexChoice> ChooseIndex(const hlvCOQLParseResult& statement,
                                       const hlvCDbTableLayout& table) {
    std::vector<Candidate> candidates;
    CollectIndexCandidates(*statement.expression, statement.aliases->GetRoot(), candidates);

    std::optional<IndexChoice> choice;
    hlv_bops chosenOperation{};
    for (const Candidate& candidate : candidates) {
        // An object id met here takes the place of an index chosen for an earlier comparison: "Age
        // > 3 && OID == 7" seeks the id 7.
        if (auto byOid = OidSeekFor(candidate)) return byOid;
        const std::optional<IndexChoice> seek = IndexSeekFor(table, candidate);
        if (!seek) continue;
        if (!choice) {
            choice = seek;
            chosenOperation = candidate.operation;
        } else if (seek->index == choice->index &&
                   hlvCOQLCondition::IsLimitedRange(chosenOperation, candidate.operation)) {
            // With an ascending index, "Age > 3 && Age < 9" seeks the keys above 3 and keeps Age <
            // 9 as the end. In "Age > 3 && Age > 5" the second comparison adds nothing to the
            // choice.
            choice->rangeCondition = MakeObject<hlvCOQLCondition>(candidate);
            break;
        }
    }
    return choice;
}

}  // namespace kest::orbisdb
