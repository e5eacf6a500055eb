#!/bin/sh
# Draws the program's icon (ImageMagick): rooms joined by exits on a sheet, drawn at 256 x 256 and
# scaled down for the sizes a desktop asks for. Run it here after changing the picture; the PNG
# files are kept in the repository.
set -e
cd "$(dirname "$0")"
ink='#2b2b2b'

convert -size 256x256 xc:none \
    -stroke '#244a8a' -strokewidth 6 -fill '#3a6fc4' -draw 'roundrectangle 12,12 243,243 30,30' \
    -stroke "$ink" -fill '#f4e7b8' -draw 'roundrectangle 38,38 217,217 12,12' \
    -strokewidth 12 -draw 'line 88,88 168,88' -draw 'line 88,88 88,168' -draw 'line 168,88 168,168' \
    -strokewidth 9 -fill white \
    -draw 'rectangle 60,60 116,116' -draw 'rectangle 140,60 196,116' -draw 'rectangle 60,140 116,196' \
    -fill '#c0763a' -draw 'rectangle 140,140 196,196' \
    -depth 8 -strip icons/tirnel-256.png
for size in 128 64 48 32 16; do
    convert icons/tirnel-256.png -filter Lanczos -resize ${size}x${size} -depth 8 -strip icons/tirnel-$size.png
done
