// A statement of the object database's query language, parsed and, where it needs no record,
// evaluated with one parameter bound, @E.

#include "objectdb/query/oql_eval_context.h"
#include "objectdb/query/oql_parser.h"
#include "platform/base/text_encoding.h"

namespace {

using namespace kest::orbisdb;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::u16string text = kest::Utf8ToUtf16(kest::AsText({data, size}));
    hlvCOQLParseResultPtr statement;
    if (!hlvCOQLParser::ParseStatement(text, &statement)) return 0;
    const auto context = MakeObject<hlvCOQLEvalContext>();
    const auto empty = MakeObject<hlvCOQLParameter>();
    empty->AddValue(Variant());
    context->GetParamMap()->SetParam(u"E", empty);
    Variant value;
    statement->expression->Evaluate(value, *context);
    return 0;
}
