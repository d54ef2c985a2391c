#pragma once

class CAuswertung;
class CAusgleichsberechnung;
class CDruck;
class Surface;

// The compensation report ("Ermittlung der Abrechnungsdicke"), one page set up (0.1 mm)
// with 63 lines: per layer the target and actual thickness, surplus or shortfall and the
// billing thickness, the compensation remarks, the legend and the signature block.
void PrintCompensationPage(CDruck& druck, Surface& surface, const CAuswertung& evaluation,
                           const CAusgleichsberechnung& compensation);
