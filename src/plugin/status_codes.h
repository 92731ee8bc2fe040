// Values of an instance's statusCode that are not resource string numbers.
#pragma once

constexpr int kStatusValid = 0;
constexpr int kStatusFailureCode1 = 1;  // shown as resource string 1005
constexpr int kStatusNoMemory = 2;      // shown as resource string 1004
constexpr int kStatusFailureCode3 = 3;  // shown as resource string 1007
constexpr int kStatusLastError = 1008;  // shown as the library's last error text
