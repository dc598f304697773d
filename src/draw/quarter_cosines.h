/*
 * Gives the cosine for the first quarter of a turn in steps of 1/256, from which symmetry yields
 * sine and cosine for the other angles. Within the quarter, the sine of step k is entry 64 - k; in
 * the second quarter, the cosine of step k is minus entry 128 - k. For step 100 that makes the
 * cosine minus entry 28 and the sine entry 36. Both ends are stored, so these mirrored lookups
 * need no special case at 0 or 64.
 */
#pragma once

// cos(2 pi k / 256) for k = 0 .. 64, each the double nearest to the exact value: the
// turned pictures use these instead of the C library, whose last bit may differ from
// one system to the next. Written by tools/turns/make_quarter_cosines.py.

#include <array>

namespace velmira {

// The hexadecimal literals give each double exactly, so no decimal conversion can round them
// differently. Entry 64 is a true zero, where a cosine computed from a rounded pi / 2 comes out
// tiny but not zero.
inline constexpr std::array<double, 65> QuarterCosines{{
    0x1.0000000000000p+0,  // 0
    0x1.ffd886084cd0dp-1,  // 1
    0x1.ff621e3796d7ep-1,  // 2
    0x1.fe9cdad01883ap-1,  // 3
    0x1.fd88da3d12526p-1,  // 4
    0x1.fc26470e19fd3p-1,  // 5
    0x1.fa7557f08a517p-1,  // 6
    0x1.f8764fa714ba9p-1,  // 7
    0x1.f6297cff75cb0p-1,  // 8
    0x1.f38f3ac64e589p-1,  // 9
    0x1.f0a7efb9230d7p-1,  // 10
    0x1.ed740e7684963p-1,  // 11
    0x1.e9f4156c62ddap-1,  // 12
    0x1.e6288ec48e112p-1,  // 13
    0x1.e212104f686e5p-1,  // 14
    0x1.ddb13b6ccc23cp-1,  // 15
    0x1.d906bcf328d46p-1,  // 16
    0x1.d4134d14dc93ap-1,  // 17
    0x1.ced7af43cc773p-1,  // 18
    0x1.c954b213411f5p-1,  // 19
    0x1.c38b2f180bdb1p-1,  // 20
    0x1.bd7c0ac6f952ap-1,  // 21
    0x1.b728345196e3ep-1,  // 22
    0x1.b090a58150200p-1,  // 23
    0x1.a9b66290ea1a3p-1,  // 24
    0x1.a29a7a0462782p-1,  // 25
    0x1.9b3e047f38741p-1,  // 26
    0x1.93a22499263fbp-1,  // 27
    0x1.8bc806b151741p-1,  // 28
    0x1.83b0e0bff976ep-1,  // 29
    0x1.7b5df226aafafp-1,  // 30
    0x1.72d0837efff96p-1,  // 31
    0x1.6a09e667f3bcdp-1,  // 32
    0x1.610b7551d2cdfp-1,  // 33
    0x1.57d69348ceca0p-1,  // 34
    0x1.4e6cabbe3e5e9p-1,  // 35
    0x1.44cf325091dd6p-1,  // 36
    0x1.3affa292050b9p-1,  // 37
    0x1.30ff7fce17035p-1,  // 38
    0x1.26d054cdd12dfp-1,  // 39
    0x1.1c73b39ae68c8p-1,  // 40
    0x1.11eb3541b4b23p-1,  // 41
    0x1.073879922ffeep-1,  // 42
    0x1.f8ba4dbf89abap-2,  // 43
    0x1.e2b5d3806f63bp-2,  // 44
    0x1.cc66e9931c45ep-2,  // 45
    0x1.b5d1009e15cc0p-2,  // 46
    0x1.9ef7943a8ed8ap-2,  // 47
    0x1.87de2a6aea963p-2,  // 48
    0x1.7088530fa459fp-2,  // 49
    0x1.58f9a75ab1fddp-2,  // 50
    0x1.4135c94176601p-2,  // 51
    0x1.294062ed59f06p-2,  // 52
    0x1.111d262b1f677p-2,  // 53
    0x1.f19f97b215f1bp-3,  // 54
    0x1.c0b826a7e4f63p-3,  // 55
    0x1.8f8b83c69a60bp-3,  // 56
    0x1.5e214448b3fc6p-3,  // 57
    0x1.2c8106e8e613ap-3,  // 58
    0x1.f564e56a9730ep-4,  // 59
    0x1.917a6bc29b42cp-4,  // 60
    0x1.2d52092ce19f6p-4,  // 61
    0x1.91f65f10dd814p-5,  // 62
    0x1.92155f7a3667ep-6,  // 63
    0x0.0p+0,              // 64
}};

}  // namespace velmira
