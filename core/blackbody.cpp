#include "core/blackbody.h"

#include <cmath>

namespace {

constexpr double kNmPerCm = 10'000'000.0;
// The first and second radiation constants in cm units, and the base of the power.
constexpr double kFirstRadiationConstant = 3.741844e-12;
constexpr double kSecondRadiationConstant = 1.438833;
constexpr double kExponentBase = 2.71828;

}  // namespace

double BlackbodyRadiance(double temperatureK, double wavelengthNm) {
  const double l = wavelengthNm / kNmPerCm;
  return (kFirstRadiationConstant / std::pow(l, 5.0)) /
         (std::pow(kExponentBase, kSecondRadiationConstant / (l * temperatureK)) - 1.0);
}
