#!/usr/bin/python3
"""Masses of a table of compounds, as a notebook would work it out: read a CSV with pandas, add
each compound's molecular and exact mass with quorvane, list the formulas that are errors and
why, and plot a histogram of the masses with matplotlib.

    python3 docs/python-example.py [COMPOUNDS.csv [OUTPUT-FOLDER]]

COMPOUNDS.csv needs a column "formula" (without arguments: docs/compounds.csv, beside this
file). Writes compounds-with-masses.csv and mass-histogram.png into OUTPUT-FOLDER (the current
folder without one). Each "# %%" starts what would be a cell of the notebook.
"""
import os
import sys

import matplotlib

matplotlib.use("Agg")  # files, no window: runs without a display
import matplotlib.pyplot as plt  # noqa: E402
import pandas as pd  # noqa: E402

import quorvane  # noqa: E402

here = os.path.dirname(os.path.abspath(__file__))
source = sys.argv[1] if len(sys.argv) > 1 else os.path.join(here, "compounds.csv")
folder = sys.argv[2] if len(sys.argv) > 2 else "."

# %% One compound a row. An empty cell reads as NaN, which masses() answers with NaN.
df = pd.read_csv(source)

# %% Whole columns at once, in the calculator's figures (NaN where a formula is an error).
df["mass"] = quorvane.masses(df["formula"])
df["exact_mass"] = quorvane.masses(df["formula"], exact=True)
df["error"] = quorvane.masses(df["formula"], errors=True)[1]

# %% Which formulas are errors, and why (column: message, as quorvane-calc says it).
print(df.loc[df["mass"].isna(), ["name", "formula", "error"]].to_string(index=False))
print()
print(df[["name", "formula", "mass", "exact_mass"]].head(10).to_string(index=False))

# %% The extended syntax reads the notations chemists write, such as hydrates with a dot.
df["mass_extended"] = quorvane.masses(df["formula"], syntax="extended")
print()
print(df.loc[df["mass"].isna(), ["formula", "mass_extended"]].to_string(index=False))

# %% One formula in detail: its composition, element by element.
blue = quorvane.composition("CuSO4(H2O)5")
print()
print(pd.DataFrame({"mass": blue.element_mass, "percent": blue.percent}).round(2))

# %% The masses as a histogram (log scale: a protein beside the salts).
figure, axes = plt.subplots(figsize=(6.4, 4.0), dpi=100)
masses = df["mass"].dropna()
axes.hist(masses, bins=[10 * 1.25**k for k in range(36)], color="#2a8c82", edgecolor="white")
axes.set_xscale("log")
axes.set_xlabel("molecular mass (u)")
axes.set_ylabel("compounds")
axes.set_title("%d compounds with a mass, %d without" % (len(masses), df["mass"].isna().sum()))
figure.tight_layout()

# %% The table with its new columns, and the picture.
df.to_csv(os.path.join(folder, "compounds-with-masses.csv"), index=False)
figure.savefig(os.path.join(folder, "mass-histogram.png"))
print()
print("wrote", os.path.join(folder, "compounds-with-masses.csv"), "and",
      os.path.join(folder, "mass-histogram.png"))
