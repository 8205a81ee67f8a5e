// The names as IUPAC recommends them in English (Nomenclature of Inorganic Chemistry, 2005,
// with the names of elements 113, 115, 117 and 118 approved in 2016); "aluminium" and "caesium"
// in IUPAC's spelling.
#include "data/element_names.h"

// The array is indexed by atomic number minus one, the same order as an element index:
// ElementNames[5] is carbon and ElementNames[102] is lawrencium. Its 118 entries cover the classic
// table's 103 elements and the 2021 set's 118 alike, so any element index below either set's
// elementCount has a name.
const char *const ElementNames[NAMED_ELEMENT_COUNT] = {
    "hydrogen",     "helium",        "lithium",     "beryllium",   "boron",        "carbon",
    "nitrogen",     "oxygen",        "fluorine",    "neon",        "sodium",       "magnesium",
    "aluminium",    "silicon",       "phosphorus",  "sulfur",      "chlorine",     "argon",
    "potassium",    "calcium",       "scandium",    "titanium",    "vanadium",     "chromium",
    "manganese",    "iron",          "cobalt",      "nickel",      "copper",       "zinc",
    "gallium",      "germanium",     "arsenic",     "selenium",    "bromine",      "krypton",
    "rubidium",     "strontium",     "yttrium",     "zirconium",   "niobium",      "molybdenum",
    "technetium",   "ruthenium",     "rhodium",     "palladium",   "silver",       "cadmium",
    "indium",       "tin",           "antimony",    "tellurium",   "iodine",       "xenon",
    "caesium",      "barium",        "lanthanum",   "cerium",      "praseodymium", "neodymium",
    "promethium",   "samarium",      "europium",    "gadolinium",  "terbium",      "dysprosium",
    "holmium",      "erbium",        "thulium",     "ytterbium",   "lutetium",     "hafnium",
    "tantalum",     "tungsten",      "rhenium",     "osmium",      "iridium",      "platinum",
    "gold",         "mercury",       "thallium",    "lead",        "bismuth",      "polonium",
    "astatine",     "radon",         "francium",    "radium",      "actinium",     "thorium",
    "protactinium", "uranium",       "neptunium",   "plutonium",   "americium",    "curium",
    "berkelium",    "californium",   "einsteinium", "fermium",     "mendelevium",  "nobelium",
    "lawrencium",   "rutherfordium", "dubnium",     "seaborgium",  "bohrium",      "hassium",
    "meitnerium",   "darmstadtium",  "roentgenium", "copernicium", "nihonium",     "flerovium",
    "moscovium",    "livermorium",   "tennessine",  "oganesson",
};
