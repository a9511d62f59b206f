#pragma once

namespace kest {

class CDatumShifter;
class CMagDeclination;

/// While it lives, the functions of this library use these two models, which must outlive it.
/// The application holds one for its whole run. Create and destroy on the main thread only.
class GeoContext {
public:
    GeoContext(CDatumShifter& shifter, CMagDeclination& declination);
    ~GeoContext();
    GeoContext(const GeoContext&) = delete;
    GeoContext& operator=(const GeoContext&) = delete;

private:
    CDatumShifter* m_previousShifter;
    CMagDeclination* m_previousDeclination;
};

// The models of the current context. Without one they are models that have no grids.

const CDatumShifter& GetDatumShifter();
CMagDeclination& GetMagDeclination();

}  // namespace kest
