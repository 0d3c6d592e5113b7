#pragma once
// The operator texts of the EDID file and week routines, both languages.
#include "core/Texts.h"

namespace orvane::edid_texts {

// English only: the station never had a Korean variant of this one.
inline constexpr const char* kCantFind = "[File Open] Cant't find %s file... Error!!!";

inline constexpr BiText kHeaderError{
    "[파일 열기] %s은 손상되었거나, 지원되지않는 형식으로 되어 있어 열수 없음...실패!!!",
    "[File Open] Cant't open %s file... No support this format(Header Error)!!!"};

inline constexpr BiText kChecksumPrompt{
    "[파일 오류] Checksum data 오류...\r\n예를 누르면 Checksum 오류를 수정합니다.",
    "[File Error] Incorrect Checksum data...\r\nIf you press Yes, Program replace correct "
    "Checksum!"};

inline constexpr BiText kChecksumRefused{
    "[파일 열기] 파일의 CheckSum Data 오류... 파일을 열수 없음!!!",
    "[File Open] Incorrect file CheckSum data... Can NOT open file!!!"};

inline constexpr BiText kWeekApplied{"[주차 입력] %s (%.2d/%.2d)", "[Week Input] %s (%.2d/%.2d)"};

inline constexpr BiText kWeekCanceled{"[주차 입력] 주차입력 취소 되었음..",
                                      "[Week Input] Canceled....!!!"};

// A date whose week an EDID cannot record (byte 17 holds the year minus 1990).
inline constexpr BiText kWeekYearOutOfRange{
    "%.4d-%.2d-%.2d은(는) %d년의 주차입니다: EDID에는 1990년부터 2245년까지만 기록됩니다.",
    "%.4d-%.2d-%.2d belongs to a week of %d: an EDID records only the years 1990 to 2245."};

}  // namespace orvane::edid_texts
