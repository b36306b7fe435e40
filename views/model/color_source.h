#pragma once

// Where a colour measurement takes its spectrum from; the colour wizard chooses it, the frame
// keeps it and opens the matching source views beside the colour view.
enum class ColorSource : int {
  Reflectivity = 0,   // a relative-irradiance view and a reflectivity view
  RelIrradiance = 1,  // a relative-irradiance view
  AbsIrradiance = 2,  // an absolute-irradiance view
};
