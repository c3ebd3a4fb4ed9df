#include "story/story.h"

char juice_colour[text_buffer_size];
char crash_flag[text_buffer_size];
