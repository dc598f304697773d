#!/usr/bin/env python3
"""Writes src/draw/quarter_cosines.h: cos(2 pi k / 256) for k = 0 .. 64, each the double
nearest to the exact value.

The turned pictures take their cosines and sines from this table instead of the C library,
whose results may differ in the last bit from one system to the next; the table makes a
frame the same bytes on every platform. Worked out in 60-digit decimals, so each value is
rounded once, from the exact one."""

from decimal import Decimal, getcontext
import pathlib
import sys

getcontext().prec = 60
EPSILON = Decimal(10) ** -58


def arctan_of_inverse(n):
    x = Decimal(n)
    total, term, k, sign = Decimal(0), 1 / x, 1, 1
    while term / k > EPSILON:
        total += sign * term / k
        term /= x * x
        k += 2
        sign = -sign
    return total


def cosine(x):
    total, term, n = Decimal(0), Decimal(1), 0
    while abs(term) > EPSILON:
        total += term
        n += 2
        term = -term * x * x / ((n - 1) * n)
    return total


def main():
    pi = 4 * (4 * arctan_of_inverse(5) - arctan_of_inverse(239))  # Machin's formula
    # The last is 0 exactly; the series leaves a trace of pi's last digits there.
    values = [float(cosine(2 * pi * k / 256)) for k in range(64)] + [0.0]
    lines = [
        "#pragma once",
        "",
        "// cos(2 pi k / 256) for k = 0 .. 64, each the double nearest to the exact value: the",
        "// turned pictures use these instead of the C library, whose last bit may differ from",
        "// one system to the next. Written by tools/turns/make_quarter_cosines.py.",
        "",
        "#include <array>",
        "",
        "namespace velmira {",
        "",
        "inline constexpr std::array<double, 65> QuarterCosines{{",
    ]
    width = max(len(v.hex()) for v in values) + 1
    lines += [f"    {(v.hex() + ',').ljust(width)}  // {k}" for k, v in enumerate(values)]
    lines += ["}};", "", "}  // namespace velmira", ""]
    out = pathlib.Path(sys.argv[1] if len(sys.argv) > 1 else "src/draw/quarter_cosines.h")
    out.write_text("\n".join(lines))


if __name__ == "__main__":
    main()
