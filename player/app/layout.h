// Layout units: a fractional multiple of a unit, truncated toward zero.
#pragma once

// trunc(k * unit), the product formed in double precision.
inline int Trunc(double k, int unit) { return (int)(k * (double)unit); }
// trunc(k * unit + add), the sum formed before the truncation.
inline int TruncPlus(double k, int unit, double add) { return (int)(k * (double)unit + add); }
