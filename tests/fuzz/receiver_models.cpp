// A table of receiver models in the data folder, as the receiver page lists its models and takes
// the protocol, the speed and the limits of the one chosen.

#include "transfer/receiver/receiver_models.h"
#include "fuzz/fuzz_input.h"
#include "support/temp_folder.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace kest;
    static const test::TempDataFolder folder;
    folder.Write("MODELS_G.ksp", {data, size});
    const std::optional<QStringList> records = ReadModelTable("Garmin");
    if (!records) return 0;
    for (const QString& record : *records) {
        ModelNameOf(record);
        GpsSettingsPrefs settings;
        ApplyModelRecord(record, settings);
    }
    return 0;
}
