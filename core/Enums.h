/*
 * Settings are cast to these types straight from their parsed numbers, with no range check, so
 * renumbering a value changes what saved files mean, and a variable can hold a number that has no
 * name here.
 */
#pragma once
// The station's shared enumerations. The stored value (in Orvane.ini) is the number.

namespace orvane {

enum class StationType : int { Write = 0, Read = 1, QC = 2, Service = 3 };
enum class InterfaceType : int { ZAR2055 = 0, ZUV2058 = 1, RAD2059 = 2, IR = 3 };
enum class StartMethod : int { None = 0, PCL725 = 1, PCI1761 = 2, PCL725NonIsolated = 3 };
enum class ScannerType : int { None = 0, KeyboardWedge = 1, MicroScan = 2, Keyence = 3 };
enum class TolvaHardware : int { None = 0, OldRs422 = 1, NewRs232 = 2 };
enum class TolvaReply : int { No = 0, All = 1, OnlyPo = 2 };
enum class AutoModelChangeMode : int { None = 0, ModelAndWeek = 1, ModelOnly = 2 };
enum class MismatchMode : int { None = 0, CompaqDellIbm = 1, All = 2 };
enum class MenuLanguage : int { Korean = 0, English = 1 };

}  // namespace orvane
