#include "geo/geo_context.h"

#include <utility>

#include "geo/datum_shifter.h"
#include "geo/mag_declination.h"

namespace kest {
namespace {

CDatumShifter* currentShifter = nullptr;
CMagDeclination* currentDeclination = nullptr;

}  // namespace

GeoContext::GeoContext(CDatumShifter& shifter, CMagDeclination& declination)
    : m_previousShifter(std::exchange(currentShifter, &shifter)),
      m_previousDeclination(std::exchange(currentDeclination, &declination)) {}

GeoContext::~GeoContext() {
    currentShifter = m_previousShifter;
    currentDeclination = m_previousDeclination;
}

const CDatumShifter& GetDatumShifter() {
    static const CDatumShifter withoutGrids{QString()};
    return currentShifter ? *currentShifter : withoutGrids;
}

CMagDeclination& GetMagDeclination() {
    static CMagDeclination withoutGrids{QString()};
    return currentDeclination ? *currentDeclination : withoutGrids;
}

}  // namespace kest
