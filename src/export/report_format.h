#pragma once

// Report formats, by the number the save dialog's filter position and the
// command-line options give.
enum ReportFormat {
    kFormatText = 1,
    kFormatTabDelimited = 2,
    kFormatTabular = 3,
    kFormatHtmlHorizontal = 4,
    kFormatHtmlVertical = 5,
    kFormatXml = 6,
    kFormatCommaDelimited = 7,
};
