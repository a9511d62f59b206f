// Lines of sentences, as a receiver sends them over a serial port or keeps them in its files,
// each read as every kind of sentence the program takes.

#include "gps/halvoren/halvoren_sentences.h"
#include "gps/halvoren/storage_file.h"
#include "gps/link/framing.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    for (const std::string_view sentence : kest::SplitLines(kest::AsText({data, size}))) {
        kest::VerifySentence(sentence);
        kest::GetSentenceField(sentence, 1);
        kest::GetWaypointName(sentence);
        kest::HalvorenParseWaypoint(sentence);
        kest::HalvorenParseTrackPoint(sentence);
        kest::ParseFix(sentence);
        kest::ParseRouteMessage(sentence, kest::RouteForm::Wire);
        kest::ParseRouteMessage(sentence, kest::RouteForm::Storage);
    }
    return 0;
}
