// The three pictures of a skinned button.
#pragma once

enum class ButtonState { Normal, Hover, Pressed };
